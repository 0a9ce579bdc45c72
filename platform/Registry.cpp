/*
 * Answers registry reads from a map of keys rebuilt on every call, never from a stored copy.
 * BuiltInKeys seeds the product key with the program folder and, when an automation engine answers
 * "Word.Basic.8", an empty class key; ApplyOverlay then edits that map from the overlay file in
 * builds with test hooks. RegistryView ignores the root, matches keys through NormalKey and value
 * names in lower case. RegistryLayer returns the registry set by SetRegistryLayer while one is
 * set, else the static view.
 */
#include "Registry.h"
#include "Automation.h"
#include "WinPaths.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <iterator>

namespace {

// "\\SOFTWARE\\X\\" and "software\x" name the same key.
QString NormalKey(const QString& Key)
{
    // SkipEmptyParts drops leading, trailing and doubled backslashes, so "\\SOFTWARE\\\\X\\"
    // splits to "SOFTWARE", "X" and joins to "software\x".
    const QStringList parts = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\')).toLower();
}

using Values = QMap<QString, QString>; // value name (lower case) to value
using Keys = QMap<QString, Values>;    // normal key name to its values

Keys BuiltInKeys()
{
    Keys keys;
    keys[NormalKey(QStringLiteral("\\Lemvora\\1.1"))][QStringLiteral("rootdir")] = WinProgramDir();
    if (HasAutomationEngine(QStringLiteral("Word.Basic.8")))
        keys[NormalKey(QStringLiteral("\\Software\\Classes\\Word.Basic.8"))];
    return keys;
}

void ApplyOverlay(Keys& keys)
{
#ifndef LEMV_TEST_HOOKS
    (void)keys;
#else
    const QString file = qEnvironmentVariable(RegistryOverlayVariable);
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const QString hklm = QStringLiteral("hkey_local_machine");
    Values* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            QString name = line.mid(1, line.size() - 2).trimmed();
            const bool remove = name.startsWith(QLatin1Char('-'));
            if (remove)
                name.remove(0, 1);
            QString key = NormalKey(name);
            // The built-in keys are stored without a hive, so the overlay's HKEY_LOCAL_MACHINE
            // prefix is cut off to match them; the bare hive becomes the empty key.
            if (key == hklm)
                key.clear();
            else if (key.startsWith(hklm + QLatin1Char('\\')))
                key = key.mid(hklm.size() + 1);
            if (remove) {
                // The key and every key below it.
                for (auto it = keys.begin(); it != keys.end();)
                    it = (it.key() == key || it.key().startsWith(key + QLatin1Char('\\'))) ? keys.erase(it) : std::next(it);
                // Value lines under a removed key find no current key and are dropped until the
                // next section line.
                current = nullptr;
            } else {
                current = &keys[key];
            }
            continue;
        }
        // eq > 0 skips lines with no '=' or with nothing before it; only the name is trimmed, so
        // "A = b" stores " b" under "a".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current && eq > 0)
            (*current)[line.left(eq).trimmed().toLower()] = line.mid(eq + 1);
    }
#endif
}

class RegistryView : public IRegistry {
public:
    bool KeyExists(HKEY, const QString& Key) override
    {
        return Current().contains(NormalKey(Key));
    }
    bool ReadString(HKEY, const QString& Key, const QString& Name, QString& Value) override
    {
        const Keys keys = Current();
        const auto k = keys.constFind(NormalKey(Key));
        if (k == keys.constEnd())
            return false;
        const auto v = k->constFind(Name.toLower());
        if (v == k->constEnd())
            return false;
        Value = *v;
        return true;
    }

private:
    static Keys Current()
    {
        Keys keys = BuiltInKeys();
        ApplyOverlay(keys);
        return keys;
    }
};

IRegistry* g_override = nullptr;

} // namespace

IRegistry& RegistryLayer()
{
    static RegistryView real;
    return g_override ? *g_override : real;
}

void SetRegistryLayer(IRegistry* Registry)
{
    g_override = Registry;
}
