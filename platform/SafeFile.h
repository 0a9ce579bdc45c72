#pragma once
// Writing a file whole or not at all: the bytes go to a new file beside the
// target, which gets the old file's owner (where the saver may set it), group
// (where the saver belongs to it) and mode, and replaces the target only once
// everything is on the disk; the folder is synced after the rename. A failure
// (no such folder, no permission, a full disk) leaves the target as it was and
// raises EWriteError with a message for the user.
//
// Where the folder takes no new file but the target may be written, and for a
// file with several hard links (so that every name sees the new content), the
// target is written in place. Then a copy of the new bytes is made first,
// beside the target where its folder takes it, else in the program's state
// folder ($XDG_STATE_HOME/lemvora, by default ~/.local/state/lemvora), and
// removed once the target is whole and on the disk: a save killed while
// writing in place leaves the new text whole in the copy. Room for the bytes
// is reserved before the old content is touched, so a full disk fails first.
//
// A symbolic link stays a link: the file it names (resolved at each save) is
// the target, and its folder takes the new file. The new file is unnamed until
// it is whole (O_TMPFILE) where the file system allows it, else named from the
// start with the final mode; a named one left by a save that was killed is
// removed by the next save or open of the same file, once its process no
// longer runs.
//
// Names are host names as HostNames.h holds them.
#include "Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// HostName is a path of this host.
void WriteFileWhole(const QString& HostName, const QByteArray& Data);

// For a file just read: removes the temporaries that killed saves of it left,
// and returns the copies that killed in-place saves left (host names), the
// text each was saving whole in it. A copy that holds what the file holds was
// left after the file was whole, and is removed.
QStringList TidyAfterKilledSaves(const QString& HostName);

#ifdef LEMV_TEST_HOOKS
// Tests: the process kills itself (SIGKILL) once its saves have written Bytes
// bytes in all; negative: never.
void SetSaveKillAfterBytes(qint64 Bytes);
#endif
