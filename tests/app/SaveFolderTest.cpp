// Saving into a folder that takes no new file (a writable document in a
// folder the user may not write to), as a user without rights: the save goes
// in place; the replace as a whole stays wherever the folder allows it. And a
// loaded document, built apart from the editor, keeps the editor's wiring.
#include "AppTestSupport.h"
#include "FullDisk.h"
#include "NoFileRights.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <optional>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder holding "doc.rtf" whose mode takes no new file while the object lives.
class TLockedFolder {
public:
    explicit TLockedFolder(const QString& Folder) : folder_(QFile::encodeName(Folder))
    {
        ::chmod(folder_.constData(), 0555);
    }
    ~TLockedFolder() { ::chmod(folder_.constData(), 0755); }
    // Whether a new file can be made there now (for the test's own check).
    bool TakesNewFiles() const
    {
        QFile probe(QFile::decodeName(folder_) + "/probe");
        const bool made = probe.open(QIODevice::WriteOnly);
        if (made)
            probe.remove();
        return made;
    }

private:
    QByteArray folder_;
};

QStringList Entries(const QString& Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Contents(const QString& File)
{
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The id of a process that has ended.
pid_t GonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class SaveFolder : public MainFormFixture {};

} // namespace

TEST(SafeFile, FolderThatTakesNoNewFileIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("только чтение"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString doc = folder + "/doc.rtf";
    WriteFileWhole(doc, "old");

    TLockedFolder locked(folder);
    TNoFileRights user;
    ASSERT_FALSE(locked.TakesNewFiles()) << "the folder's mode must decide, as for a user without rights";

    WriteFileWhole(doc, "new content");
    EXPECT_EQ(Contents(doc), "new content");
    WriteFileWhole(doc, "short");
    EXPECT_EQ(Contents(doc), "short") << "the rest of the longer old content is cut off";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("doc.rtf") });

    // A file that is not there yet cannot be made.
    try {
        WriteFileWhole(folder + "/new.rtf", "x");
        ADD_FAILURE() << "a new file was made";
    } catch (const EWriteError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("нет прав на запись"))) << e.what();
    }

    // A full disk fails before the old content is touched (writes past 1 KiB fail).
    {
        const TFullDiskAfter full(1024);
        EXPECT_THROW(WriteFileWhole(doc, QByteArray(4000, 'x')), EWriteError);
    }
    EXPECT_EQ(Contents(doc), "short");
}


TEST(SafeFile, SymbolicLinkStaysAndTheFileItNamesIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("texts") && QDir(dir.path()).mkpath("links"));
    const QString real = dir.filePath("texts/real.rtf");
    WriteFileWhole(real, "old");
    const QString link = dir.filePath("links/link.rtf"), chain = dir.filePath("links/chain.rtf");
    ASSERT_TRUE(QFile::link("../texts/real.rtf", link)); // relative to the link's folder
    ASSERT_TRUE(QFile::link(link, chain));

    for (const QString& name : {link, chain}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray content = "new through " + QFileInfo(name).fileName().toUtf8();
        WriteFileWhole(name, content);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(chain).isSymLink());
        EXPECT_EQ(Contents(real), content);
        EXPECT_EQ(Entries(dir.filePath("texts")), QStringList {"real.rtf"});
        EXPECT_EQ(Entries(dir.filePath("links")), (QStringList {"chain.rtf", "link.rtf"}));
    }

    // A link to a file not there yet makes that file.
    const QString dangling = dir.filePath("links/later.rtf");
    ASSERT_TRUE(QFile::link("../texts/later.rtf", dangling));
    WriteFileWhole(dangling, "made");
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(Contents(dir.filePath("texts/later.rtf")), "made");
}

TEST(SafeFile, EveryHardLinkSeesTheNewContent)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.rtf"), second = dir.filePath("second.rtf");
    WriteFileWhole(first, "old content");
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);

    WriteFileWhole(second, "new");
    EXPECT_EQ(Contents(first), "new");
    EXPECT_EQ(Contents(second), "new");
    EXPECT_EQ(Entries(dir.path()), (QStringList {"first.rtf", "second.rtf"}));

    // A full disk fails before the old content is touched (writes past 1 KiB fail).
    {
        const TFullDiskAfter full(1024);
        EXPECT_THROW(WriteFileWhole(first, QByteArray(4000, 'x')), EWriteError);
    }
    EXPECT_EQ(Contents(first), "new");
    EXPECT_EQ(Contents(second), "new");
}

TEST(SafeFile, SavingRemovesTheTemporariesOfEndedProcesses)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("doc.rtf");
    WriteFileWhole(doc, "old");
    const QString gone = QString::number(GonePid()), alive = QString::number(::getpid());
    const QStringList kept {".doc.rtf." + alive + "-900.tmp", // a save of a running process
                            ".other.rtf." + gone + "-1.tmp",  // another document's
                            ".doc.rtf.x-1.tmp"};               // not a save's name
    for (const QString& name : kept + QStringList {".doc.rtf." + gone + "-3.tmp"})
        WriteFileWhole(dir.filePath(name), "left");

    WriteFileWhole(doc, "new");
    EXPECT_EQ(Contents(doc), "new");
    QStringList expected = kept + QStringList {"doc.rtf"};
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
}

// Saves killed with SIGKILL at different moments, then one that runs to its
// end: the folder holds the document alone.
TEST(SafeFile, SavesKilledAtAnyMomentLeaveNothingBehind)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("doc.rtf");
    WriteFileWhole(doc, "old");
    const QByteArray big(8 << 20, 'x');
    for (int moment = 0; moment < 8; ++moment) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (;;)
                    WriteFileWhole(doc, big);
            } catch (...) {
                // The child only ends: a failure must not unwind into the test runner's copy.
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(1000 * (1 << moment) / 2)); // 0.5 ms up to 64 ms into the saving
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    WriteFileWhole(doc, "last");
    EXPECT_EQ(Contents(doc), "last");
    EXPECT_EQ(Entries(dir.path()), QStringList {"doc.rtf"});
}

namespace {

// The state folder of in-place copies, a folder of the test while it lives.
class TStateFolder {
public:
    TStateFolder() : saved_(qgetenv("XDG_STATE_HOME")) { qputenv("XDG_STATE_HOME", QFile::encodeName(dir_.path())); }
    ~TStateFolder() { qputenv("XDG_STATE_HOME", saved_); }
    QString Copies() const { return dir_.filePath(QStringLiteral("lemvora")); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

// Runs Save in a child process; true when it was killed.
template <typename F> bool KilledIn(F Save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            Save();
        } catch (...) {
            // The child only ends: a failure must not unwind into the test runner's copy.
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

#ifdef LEMV_TEST_HOOKS
// An in-place save (a second hard link; a writable document in a folder that
// takes no new file) killed after N bytes: the old or the new text survives
// whole, in the document or in the copy the save made first, beside the
// document or in the state folder. Opening tidies up and names the copy.
TEST(SafeFile, KilledInPlaceSaveLeavesOldOrNewTextWhole)
{
    const QByteArray oldText(6000, 'o'), newText(4000, 'n');
    enum class Doc { Old, New, Mixed };
    struct {
        const char* Moment;
        qint64 KillAfter;
        Doc Holds;
        bool Copy;
    } cases[] = {
        {"copy half written", 2000, Doc::Old, false},
        {"copy written, not yet named", 4000, Doc::Old, false},
        {"in place half written", 6000, Doc::Mixed, true},
        {"in place written, not yet cut", 8000, Doc::Mixed, true},
        {"not killed", -1, Doc::New, false},
    };
    for (const bool readOnlyFolder : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(readOnlyFolder ? "read-only folder, " : "hard link, ") + c.Moment);
            QTemporaryDir dir;
            const TStateFolder state;
            const QString folder = dir.filePath(QStringLiteral("тексты"));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString doc = folder + "/doc.rtf";
            WriteFileWhole(doc, oldText);
            if (!readOnlyFolder) {
                const QByteArray second = QFile::encodeName(dir.filePath("link.rtf"));
                ASSERT_EQ(::link(QFile::encodeName(doc).constData(), second.constData()), 0);
            }
            std::optional<TLockedFolder> locked;
            if (readOnlyFolder)
                locked.emplace(folder);

            const bool killed = KilledIn([&] {
                const TNoFileRights user;
                SetSaveKillAfterBytes(c.KillAfter);
                WriteFileWhole(doc, newText);
            });
            EXPECT_EQ(killed, c.KillAfter >= 0);
            const QByteArray holds = Contents(doc);
            const Doc is = holds == oldText ? Doc::Old : holds == newText ? Doc::New : Doc::Mixed;
            EXPECT_EQ(is, c.Holds) << "the document holds " << holds.size() << " bytes";

            const QStringList copies = TidyAfterKilledSaves(doc);
            ASSERT_EQ(copies.size(), c.Copy ? 1 : 0) << copies.join(' ').toStdString();
            const QString copyFolder = readOnlyFolder ? state.Copies() : folder;
            if (c.Copy) {
                EXPECT_EQ(QFileInfo(copies[0]).absolutePath(), copyFolder);
                EXPECT_TRUE(QFileInfo(copies[0]).fileName().startsWith(
                    readOnlyFolder ? QStringLiteral("doc ") : QStringLiteral("doc (копия ")));
                EXPECT_TRUE(copies[0].endsWith(QStringLiteral(").rtf")));
                EXPECT_TRUE(Contents(copies[0]) == newText);
                EXPECT_EQ(QFileInfo(copies[0]).permissions(), QFileInfo(doc).permissions());
            }
            // Nothing else is left: no temporaries of the document or its copy.
            QStringList left = Entries(folder);
            if (readOnlyFolder) {
                EXPECT_EQ(left, QStringList {"doc.rtf"});
                left = Entries(state.Copies());
            } else {
                left.removeOne(QStringLiteral("doc.rtf"));
            }
            QStringList copyNames;
            for (const QString& copy : copies)
                copyNames << QFileInfo(copy).fileName();
            EXPECT_EQ(left, copyNames);
        }
    }
}
#endif

// A copy that holds what the document holds was left after the document was
// whole: opening removes it, as it removes the temporaries of ended saves.
TEST(SafeFile, OpeningRemovesWhatKilledSavesLeftBehindButACopyThatDiffers)
{
    QTemporaryDir dir;
    const TStateFolder state;
    const QString doc = dir.filePath("doc.rtf");
    WriteFileWhole(doc, "whole");
    const QString gone = QString::number(GonePid());
    WriteFileWhole(dir.filePath(".doc.rtf." + gone + "-1.tmp"), "half");
    WriteFileWhole(dir.filePath("doc (копия " + gone + "-1).rtf"), "whole");
    WriteFileWhole(dir.filePath("doc (копия " + gone + "-2).rtf"), "other");
    EXPECT_EQ(TidyAfterKilledSaves(doc), QStringList {dir.filePath("doc (копия " + gone + "-2).rtf")});
    EXPECT_EQ(Entries(dir.path()), (QStringList {"doc (копия " + gone + "-2).rtf", "doc.rtf"}));
}

// Root saving another user's files keeps their owner, group and mode (the
// set-group-id bit too); a user who is not the owner but belongs to the group
// keeps the group and the mode.
TEST(SafeFile, SaveKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give files to other users";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    struct {
        const char* Who;
        uid_t Owner;
        gid_t Group;
        mode_t Mode;
        uid_t Saver; // 0: root
        uid_t OwnerAfter;
    } cases[] = {
        {"root, private file", 4321, 4321, 0600, 0, 4321},
        {"root, set-group-id file", 4321, 5555, 02660, 0, 4321},
        {"group member", 4321, 5555, 0660, 1234, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Who);
        const QString doc = dir.filePath(QString::fromLatin1(c.Who) + ".rtf");
        const QByteArray path = QFile::encodeName(doc);
        WriteFileWhole(doc, "old");
        ASSERT_EQ(::chown(path.constData(), c.Owner, c.Group), 0);
        ASSERT_EQ(::chmod(path.constData(), c.Mode), 0);
        EXPECT_FALSE(KilledIn([&] {
            if (c.Saver != 0) {
                const gid_t groups[] = {c.Group};
                if (::setgroups(1, groups) != 0 || ::setgid(c.Saver) != 0 || ::setuid(c.Saver) != 0)
                    ::_exit(3);
            }
            WriteFileWhole(doc, "new");
        }));
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(Contents(doc), "new");
        EXPECT_EQ(st.st_uid, c.OwnerAfter);
        EXPECT_EQ(st.st_gid, c.Group);
        EXPECT_EQ(st.st_mode & 07777, c.Mode);
    }
}

// The message says why, from the error: a folder that makes no files is no
// missing folder.
TEST(SafeFile, FailureNamesTheRealReason)
{
    QTemporaryDir dir;
    struct {
        QString Name;
        QString Reason;
    } cases[] = {
        {QStringLiteral("/proc/chart.bmp"), QStringLiteral("в этой папке нельзя создавать файлы")},
        {dir.filePath("нет/chart.bmp"), QStringLiteral("папка не найдена")},
        {dir.path(), QStringLiteral("под этим именем уже есть папка")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        try {
            WriteFileWhole(c.Name, "x");
            ADD_FAILURE() << "written";
        } catch (const EWriteError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      QStringLiteral("Не удалось записать файл «%1»: %2.").arg(c.Name, c.Reason));
        }
    }
}

TEST_F(SaveFolder, DocumentInAFolderThatTakesNoNewFileIsSaved)
{
    const QString folder = Path(QStringLiteral("чужая папка"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString doc = folder + "/doc.rtf";
    Write(doc, "saved text");
    Form->OpenDocument(doc);
    Type(QStringLiteral("правка"));

    TLockedFolder locked(folder);
    TNoFileRights user;
    ASSERT_FALSE(locked.TakesNewFiles());
    Run(&TMainForm::FileSave);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
    EXPECT_FALSE(Editor()->document()->isModified());
    Form->OpenDocument(doc);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("правка"));
}

TEST_F(SaveFolder, LoadedDocumentKeepsTheEditorsSettingsAndWiring)
{
    QFont font = Editor()->document()->defaultFont();
    font.setPointSize(13);
    Editor()->document()->setDefaultFont(font);
    const QPointer<QTextDocument> first = Editor()->document();
    for (const char* name : { "a.rtf", "b.txt" }) {
        SCOPED_TRACE(name);
        const QString file = Path(QString::fromLatin1(name));
        Write(file, name[2] == 'r' ? QByteArray("{\\rtf1 текст}") : QByteArray("текст"));
        Form->OpenDocument(file);
        EXPECT_EQ(Editor()->document()->defaultFont().pointSize(), 13);
        EXPECT_FALSE(Editor()->document()->isUndoAvailable()) << "nothing to undo into the old text";
        EXPECT_EQ(Probe().Status(1), QString());
        QTest::keyClick(Editor(), Qt::Key_A);
        EXPECT_EQ(Probe().Status(1), QStringLiteral("Изменен"));
    }
    EXPECT_TRUE(first.isNull()) << "the documents that were replaced are freed";
}

#ifdef LEMV_TEST_HOOKS
// After an in-place save was killed, opening the document names the copy
// that holds the text being saved; once the copy is gone nothing is said.
TEST_F(SaveFolder, OpeningAfterAKilledSaveNamesTheCopy)
{
    const TStateFolder state;
    const QString doc = Path(QStringLiteral("doc.txt")), second = Path(QStringLiteral("second.txt"));
    Write(doc, QByteArray(3000, 'a'));
    ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(second).constData()), 0);
    const QByteArray typed(3000, 'b');
    ASSERT_TRUE(KilledIn([&] {
        SetSaveKillAfterBytes(typed.size() + 1000);
        WriteFileWhole(doc, typed);
    }));

    RunHandler([&] { Form->OpenDocument(doc); });
    ASSERT_EQ(Modal.Seen.size(), 1);
    const QStringList copies = TidyAfterKilledSaves(doc);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(Modal.Seen[0], QStringLiteral("Сохранение документа «%1» было прервано, и в нём может остаться часть "
                                            "старого текста вместе с частью нового. Текст, который тогда "
                                            "сохранялся, цел в копии:\n«%2»")
                                 .arg(doc, copies[0]));
    EXPECT_EQ(Form->DocumentName(), doc);

    RunHandler([&] { Form->OpenDocument(copies[0]); });
    EXPECT_EQ(Editor()->toPlainText(), QString::fromLatin1(typed));
    QFile::remove(copies[0]);
    Modal.Seen.clear();
    RunHandler([&] { Form->OpenDocument(doc); });
    EXPECT_TRUE(Modal.Seen.isEmpty());
    EXPECT_TRUE(Errors.isEmpty());
}
#endif
