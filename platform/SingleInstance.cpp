#include "SingleInstance.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder of the effective user's that nobody else may enter or write.
bool IsPrivateFolder(const QByteArray& Path)
{
    struct stat st {};
    return !Path.isEmpty() && Path.startsWith('/') && ::lstat(Path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The marker as a locked file: Created, AlreadyExists, or NotCreated when the
// file cannot be opened or locked for another reason.
TMarkerResult LockFile(const QByteArray& Path, int& Fd)
{
    const int fd = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return TMarkerResult::NotCreated;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? TMarkerResult::AlreadyExists : TMarkerResult::NotCreated;
    }
    Fd = fd;
    return TMarkerResult::Created;
}

// The marker as an abstract-namespace socket named after the user.
TMarkerResult BindSocket(const QByteArray& Name, int& Fd)
{
    const QByteArray name = Name + '-' + QByteArray::number(::geteuid());
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // Abstract namespace: a leading zero byte, then the name without terminator.
    if (static_cast<size_t>(name.size()) > sizeof(addr.sun_path) - 1)
        return TMarkerResult::NotCreated;
    std::memcpy(addr.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TMarkerResult::NotCreated;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EADDRINUSE ? TMarkerResult::AlreadyExists : TMarkerResult::NotCreated;
    }
    Fd = fd;
    return TMarkerResult::Created;
}

} // namespace

QString PrivateRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    // Without a session's runtime folder: one of the user's own in the
    // temporary folder, made private; one that someone else made is refused.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/lemvora-" + QByteArray::number(::geteuid());
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

TMarkerResult TInstanceMarker::Create(const QString& Name)
{
    if (fd_ >= 0)
        return TMarkerResult::Created;
    if (Name.isEmpty() || Name.contains(QLatin1Char('/')))
        return TMarkerResult::NotCreated;
    QByteArray name = Name.toUtf8();
#ifdef LEMV_TEST_HOOKS
    // LEMV_INSTANCE_SCOPE prefixes the name, so that a test's copies meet
    // only each other and never a program or test run elsewhere on the machine.
    name.prepend(qgetenv("LEMV_INSTANCE_SCOPE"));
#endif
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty())
        return BindSocket(name, fd_);
    return LockFile(QFile::encodeName(folder) + '/' + name + ".lock", fd_);
}

void TInstanceMarker::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
