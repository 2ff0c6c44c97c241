#pragma once

#include <sys/resource.h>

namespace testsupport {

// Limits the size of the files this process writes, as a full disk would, until it goes out of
// scope: a write past the limit fails with an error (the signal it would raise is ignored
// meanwhile). It stops the superuser as it stops anybody, unlike file permissions.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace testsupport
