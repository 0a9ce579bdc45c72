#include "SafeFile.h"

#include "HostNames.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool IsFolder(const QByteArray& Path)
{
    struct stat st {};
    return ::stat(Path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The reason of Error in the user's words; Folder is where the file was to be made.
QString Reason(int Error, const QByteArray& Folder)
{
    switch (Error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("на диске недостаточно места");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
        // A folder that is there but makes no files (/proc, /sys) answers ENOENT too.
        return !Folder.isEmpty() && IsFolder(Folder) ? QStringLiteral("в этой папке нельзя создавать файлы")
                                                     : QStringLiteral("папка не найдена");
    case EISDIR:
        return QStringLiteral("под этим именем уже есть папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ELOOP:
        return QStringLiteral("символические ссылки замыкаются в круг");
    case EINVAL:
        return QStringLiteral("файловая система не принимает такое имя или такую запись");
    case EOPNOTSUPP:
        return QStringLiteral("файловая система не поддерживает запись файлов");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENOMEM:
        return QStringLiteral("недостаточно памяти");
    case EMLINK:
        return QStringLiteral("у файла слишком много ссылок");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    default:
        return QStringLiteral("ошибка записи (код %1)").arg(Error);
    }
}

[[noreturn]] void FailWith(const QString& HostName, const QString& Why)
{
    throw EWriteError(QStringLiteral("Не удалось записать файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(HostName), Why)
                          .toStdString());
}

[[noreturn]] void Fail(const QString& HostName, int Error, const QByteArray& Folder = QByteArray())
{
    FailWith(HostName, Reason(Error, Folder));
}

#ifdef LEMV_TEST_HOOKS
qint64 killAfter = -1; // bytes still to write before the process kills itself
#endif

// Writes all of Data at the descriptor's position; 0, or the error.
int WriteAll(int Fd, const QByteArray& Data)
{
    const char* p = Data.constData();
    qsizetype left = Data.size();
    while (left > 0) {
        size_t chunk = static_cast<size_t>(left);
#ifdef LEMV_TEST_HOOKS
        if (killAfter == 0)
            ::raise(SIGKILL);
        if (killAfter > 0 && static_cast<qint64>(chunk) > killAfter)
            chunk = static_cast<size_t>(killAfter);
#endif
        const ssize_t n = ::write(Fd, p, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
#ifdef LEMV_TEST_HOOKS
        if (killAfter > 0 && (killAfter -= n) == 0)
            ::raise(SIGKILL);
#endif
        p += n;
        left -= n;
    }
    return 0;
}

// Puts a rename or a new name in Folder on the disk; a file system that
// cannot sync a folder keeps it as it can.
void SyncFolder(const QByteArray& Folder)
{
    const int fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file a name stands for: a symbolic link is followed (relative to its
// own folder) until a name that is no link, also one that does not exist yet,
// so that saving writes the file the link names and the link stays. 0, or the
// error.
int ResolveLinks(QByteArray& Path)
{
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(Path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        if (hops == 40)
            return ELOOP;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(Path.constData(), buf, sizeof buf);
        if (n < 0)
            return errno;
        if (static_cast<size_t>(n) == sizeof buf)
            return ENAMETOOLONG;
        QByteArray link(buf, static_cast<qsizetype>(n));
        if (!link.startsWith('/')) {
            const qsizetype slash = Path.lastIndexOf('/');
            link.prepend(slash < 0 ? QByteArray() : Path.left(slash + 1));
        }
        Path = link;
    }
}

// A file's folder and name.
struct TPlace {
    QByteArray Folder;
    QByteArray Name;
};

TPlace PlaceOf(const QByteArray& Path)
{
    const qsizetype slash = Path.lastIndexOf('/');
    return { slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : Path.left(slash), Path.mid(slash + 1) };
}

// The temporary names of a file: ".NAME.PID-N.tmp" beside it.
QByteArray TempPrefix(const QByteArray& Name)
{
    return '.' + Name + '.';
}

QByteArray TempName(const TPlace& Of)
{
    static unsigned counter = 0;
    return Of.Folder + '/' + TempPrefix(Of.Name) + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter)
        + ".tmp";
}

// Whether the process Pid has ended.
bool HasEnded(qint64 Pid)
{
    return Pid > 0 && Pid <= INT_MAX && ::kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH;
}

// The process id of "PID-N" (all digits), or -1.
qint64 PidOfMark(const QByteArray& Mark)
{
    const qsizetype dash = Mark.indexOf('-');
    bool pidOk = false, counterOk = false;
    const qint64 pid = Mark.left(dash).toLongLong(&pidOk);
    Mark.mid(dash + 1).toULongLong(&counterOk);
    return dash > 0 && pidOk && counterOk && pid > 0 ? pid : -1;
}

// Removes the temporaries of a file that a save of a process no longer
// running left behind (killed, or the power gone, before its rename).
void RemoveStaleTemporaries(const TPlace& Of)
{
    DIR* dir = ::opendir(Of.Folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = TempPrefix(Of.Name);
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!entry.startsWith(prefix) || !entry.endsWith(".tmp"))
            continue;
        if (HasEnded(PidOfMark(entry.mid(prefix.size(), entry.size() - prefix.size() - 4))))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

// Gives the new file the old one's owner where the saver may set it, else its
// group where the saver belongs to it, and its mode (after the owner, which
// clears the set-id bits); then puts it on the disk. 0, or the error.
int FinishNewFile(int Fd, const struct stat* Old)
{
    if (Old) {
        if (::fchown(Fd, Old->st_uid, Old->st_gid) != 0)
            (void)!::fchown(Fd, static_cast<uid_t>(-1), Old->st_gid);
        ::fchmod(Fd, Old->st_mode & 07777);
    }
    return ::fsync(Fd) != 0 ? errno : 0;
}

// Writes Data into a new file that becomes Final once it is whole on the
// disk: unnamed until then where the file system allows it, else under a
// temporary name of Temp, created with Mode. With Replace it is renamed over
// Final and the folder synced; without, it never takes the place of a file
// that is there (EEXIST). 0, or the error.
int WriteNewFile(const TPlace& Temp, const QByteArray& Final, const QByteArray& Data, const struct stat* Old,
                 mode_t Mode, bool Replace)
{
    const QByteArray temp = TempName(Temp);
    // The name the whole file takes first.
    const QByteArray& whole = Replace ? temp : Final;
    bool named = false;
    if (const int fd = ::open(Temp.Folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode); fd >= 0) {
        int error = WriteAll(fd, Data);
        if (!error)
            error = FinishNewFile(fd, Old);
        if (!error) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            named = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, whole.constData(), AT_SYMLINK_FOLLOW) == 0;
            if (!named && errno == EEXIST)
                error = EEXIST; // otherwise no /proc to name it by: a named file follows
        }
        ::close(fd);
        if (error)
            return error;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
    }

    if (!named) {
        // A file system without unnamed files: a named new file with the
        // final mode from the start, which a later save or open removes
        // should this one be killed.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (fd < 0)
            return errno;
        int error = WriteAll(fd, Data);
        if (!error)
            error = FinishNewFile(fd, Old);
        if (::close(fd) != 0 && !error)
            error = errno;
        if (!error && !Replace) {
            // The copy's own name, never over a file that is there.
            if (::link(temp.constData(), Final.constData()) != 0) {
                const int refused = errno;
                struct stat st {};
                if (refused == EEXIST || ::lstat(Final.constData(), &st) == 0)
                    error = EEXIST;
                else if (::rename(temp.constData(), Final.constData()) != 0) // no hard links here
                    error = errno;
            }
        }
        if (error || !Replace) {
            ::unlink(temp.constData());
            return error;
        }
    }
    if (Replace) {
        if (::rename(temp.constData(), Final.constData()) != 0) {
            const int error = errno;
            ::unlink(temp.constData());
            return error;
        }
        SyncFolder(Temp.Folder);
    }
    return 0;
}

// Where the in-place copies of a file go: Folder, names Stem + " (копия PID-N)" + Ext.
struct TCopyPlace {
    QByteArray Folder;
    QByteArray Stem;
    QByteArray Ext;
    // The copies' temporaries are named after this.
    TPlace TempPlace() const { return { Folder, Stem + Ext }; }
    QByteArray Prefix() const { return Stem + QByteArray(" (копия "); }
    QByteArray Suffix() const { return ')' + Ext; }
};

QByteArray StateFolderBytes()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return state + "/lemvora";
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        if (const passwd* pw = ::getpwuid(::getuid()))
            home = pw->pw_dir;
    return home + "/.local/state/lemvora";
}

// The file's absolute path, its folder resolved.
QByteArray AbsolutePath(const TPlace& Of)
{
    char buf[PATH_MAX];
    if (::realpath(Of.Folder.constData(), buf))
        return QByteArray(buf) + '/' + Of.Name;
    return Of.Folder + '/' + Of.Name;
}

// Beside the file, or (InState) in the state folder, where the file's path
// in the copies' names tells files of the same name apart.
TCopyPlace CopyPlaceOf(const TPlace& Of, bool InState)
{
    const qsizetype dot = Of.Name.lastIndexOf('.');
    TCopyPlace place { Of.Folder, dot > 0 ? Of.Name.left(dot) : Of.Name, dot > 0 ? Of.Name.mid(dot) : QByteArray() };
    if (InState) {
        place.Folder = StateFolderBytes();
        place.Stem += ' ' + QCryptographicHash::hash(AbsolutePath(Of), QCryptographicHash::Sha1).toHex().left(16);
    }
    return place;
}

// Makes the folder and those above it, only for the user.
int MakeFolders(const QByteArray& Folder)
{
    for (qsizetype slash = 1; slash >= 0;) {
        slash = Folder.indexOf('/', slash + 1);
        const QByteArray part = slash < 0 ? Folder : Folder.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return IsFolder(Folder) ? 0 : ENOTDIR;
}

// Makes the copy of Data for an in-place save of Of, with the file's mode:
// beside it, else in the state folder. Its name, or the error.
int MakeInPlaceCopy(const TPlace& Of, const QByteArray& Data, const struct stat& Old, QByteArray& Copy)
{
    int error = 0;
    for (const bool inState : { false, true }) {
        const TCopyPlace place = CopyPlaceOf(Of, inState);
        if (inState && (error = MakeFolders(place.Folder)) != 0)
            return error;
        static unsigned counter = 0;
        do {
            Copy = place.Folder + '/' + place.Prefix() + QByteArray::number(::getpid()) + '-'
                + QByteArray::number(++counter) + place.Suffix();
            error = WriteNewFile(place.TempPlace(), Copy, Data, nullptr, Old.st_mode & 0666, false);
        } while (error == EEXIST); // a copy of a killed save of an earlier process of this id
        if (!error) {
            SyncFolder(place.Folder);
            return 0;
        }
        if (error != EACCES && error != EPERM && error != EROFS)
            return error;
    }
    return error;
}

// The target rewritten where it lies. Room for the new bytes is reserved
// first, so that a full disk fails before the old content is touched; a copy
// of the new bytes, made before, keeps them whole until the target holds them.
void WriteInPlace(const QString& HostName, const TPlace& Target, const QByteArray& Data, const struct stat& Old)
{
    const QByteArray path = Target.Folder + '/' + Target.Name;
    QByteArray copy;
    if (const int error = MakeInPlaceCopy(Target, Data, Old, copy); error != 0)
        FailWith(HostName,
                 QStringLiteral("не удалось сделать копию, которая хранит текст, пока файл переписывается на месте "
                                "(%1)")
                     .arg(Reason(error, QByteArray())));

    bool touched = false;
    int error = 0;
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        error = Data.isEmpty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(Data.size()));
        if (error == EOPNOTSUPP || error == EINVAL) // a file system that reserves nothing
            error = 0;
        touched = !error;
        if (!error)
            error = WriteAll(fd, Data);
        if (!error && ::ftruncate(fd, static_cast<off_t>(Data.size())) != 0)
            error = errno;
        if (!error && ::fsync(fd) != 0)
            error = errno;
        if (::close(fd) != 0 && !error)
            error = errno;
    }
    if (!error || !touched) {
        ::unlink(copy.constData());
        if (error)
            Fail(HostName, error);
        return;
    }
    FailWith(HostName, QStringLiteral("%1; новый текст цел в копии «%2»")
                           .arg(Reason(error, QByteArray()), QDir::toNativeSeparators(HostNameFromBytes(copy))));
}

bool SameContent(const QByteArray& A, const QByteArray& B)
{
    auto read = [](const QByteArray& Path, QByteArray& Out) {
        const int fd = ::open(Path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        struct stat st {};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (ok) {
            Out.resize(static_cast<qsizetype>(st.st_size));
            qsizetype got = 0;
            while (ok && got < Out.size()) {
                const ssize_t n = ::read(fd, Out.data() + got, static_cast<size_t>(Out.size() - got));
                if (n < 0 && errno == EINTR)
                    continue;
                ok = n > 0;
                got += n > 0 ? n : 0;
            }
        }
        ::close(fd);
        return ok;
    };
    struct stat a {}, b {};
    if (::stat(A.constData(), &a) != 0 || ::stat(B.constData(), &b) != 0 || a.st_size != b.st_size)
        return false;
    QByteArray x, y;
    return read(A, x) && read(B, y) && x == y;
}

} // namespace

#ifdef LEMV_TEST_HOOKS
void SetSaveKillAfterBytes(qint64 Bytes)
{
    killAfter = Bytes;
}
#endif

void WriteFileWhole(const QString& HostName, const QByteArray& Data)
{
    QByteArray target = HostNameBytes(HostName);
    if (const int error = ResolveLinks(target); error != 0)
        Fail(HostName, error);
    const TPlace place = PlaceOf(target);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        Fail(HostName, EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0)
        Fail(HostName, errno);
    // A file of several names is rewritten where it lies, so that every name
    // sees the new content; a new file would take this name alone.
    if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1) {
        WriteInPlace(HostName, place, Data, old);
        return;
    }

    // The new file beside the target, so that the rename stays on one file
    // system; created with the old file's mode (the umask may narrow it).
    RemoveStaleTemporaries(place);
    const int error = WriteNewFile(place, target, Data, exists ? &old : nullptr,
                                   exists ? (old.st_mode & 0777) : 0666, true);
    if (error == 0)
        return;
    // A folder that refuses new files may still hold a writable target: then
    // the save goes in place, without the replace as a whole.
    if (exists && S_ISREG(old.st_mode) && (error == EACCES || error == EPERM)) {
        WriteInPlace(HostName, place, Data, old);
        return;
    }
    Fail(HostName, error, place.Folder);
}

QStringList TidyAfterKilledSaves(const QString& HostName)
{
    QByteArray target = HostNameBytes(HostName);
    if (ResolveLinks(target) != 0)
        return {};
    const TPlace place = PlaceOf(target);
    RemoveStaleTemporaries(place);
    QStringList copies;
    for (const bool inState : { false, true }) {
        const TCopyPlace copyPlace = CopyPlaceOf(place, inState);
        if (inState)
            RemoveStaleTemporaries(copyPlace.TempPlace());
        DIR* dir = ::opendir(copyPlace.Folder.constData());
        if (!dir)
            continue;
        const QByteArray prefix = copyPlace.Prefix(), suffix = copyPlace.Suffix();
        QList<QByteArray> found;
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray entry(e->d_name);
            if (entry.size() <= prefix.size() + suffix.size() || !entry.startsWith(prefix) || !entry.endsWith(suffix))
                continue;
            const qint64 pid = PidOfMark(entry.mid(prefix.size(), entry.size() - prefix.size() - suffix.size()));
            // A copy of a save that is still running elsewhere is that save's.
            if (pid > 0 && (pid == ::getpid() || HasEnded(pid)))
                found << copyPlace.Folder + '/' + entry;
        }
        ::closedir(dir);
        std::sort(found.begin(), found.end());
        for (const QByteArray& copy : found) {
            if (SameContent(copy, target))
                ::unlink(copy.constData());
            else
                copies << HostNameFromBytes(copy);
        }
    }
    return copies;
}
