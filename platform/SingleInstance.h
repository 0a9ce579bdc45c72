#pragma once
// The single-instance marker: a named object of the user's that lives exactly
// as long as the process holding it. It is a file locked with flock() in the
// user's private runtime folder ($XDG_RUNTIME_DIR, else a 0700 folder of the
// user's in the temporary folder), so the kernel drops it with the process,
// also after a crash, and another user can neither see nor take it. Where no
// private folder can be had, an abstract-namespace socket whose name carries
// the user id stands in.
#include <QString>

enum class TMarkerResult {
    Created,       // the name was free: this process now holds it
    AlreadyExists, // another process of this user holds the name
    NotCreated,    // the object could not be made at all
};

class TInstanceMarker {
public:
    TInstanceMarker() = default;
    TInstanceMarker(const TInstanceMarker&) = delete;
    TInstanceMarker& operator=(const TInstanceMarker&) = delete;
    // The destructor leaves the object in place: a held marker belongs to the
    // process until it ends. Close() gives it up earlier.
    ~TInstanceMarker() = default;

    TMarkerResult Create(const QString& Name);
    bool Held() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
};

// The folder that holds the user's markers: private to the user (owned by
// the effective user, no rights for others, not a link); empty where none
// can be had.
QString PrivateRuntimeFolder();
