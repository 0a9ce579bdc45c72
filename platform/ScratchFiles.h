#pragma once
// Scratch files that the program writes and reads back at once (the printed
// chart's bitmap, the document held while a selection prints). They keep
// their names but live in a folder of this process alone, made at first use
// with mode 0700 in the system's temporary folder and removed with the
// process: no one else can put a file or a link under their names there, and
// printing does not need a writable current folder.
#include <QString>

// The path of the scratch file Name; empty when no such folder can be made.
QString ScratchFilePath(const QString& Name);

// Removes the scratch file when it goes out of scope.
class TScratchFile {
public:
    explicit TScratchFile(const QString& Name) : path_(ScratchFilePath(Name)) {}
    ~TScratchFile();
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    const QString& Path() const { return path_; }

private:
    QString path_;
};
