#include "ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

QString ScratchFilePath(const QString& Name)
{
    // Removed with its files when the process (or the library holding this
    // copy of the layer) ends.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lemvora-XXXXXX"));
    return folder->isValid() ? folder->filePath(Name) : QString();
}

TScratchFile::~TScratchFile()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
}
