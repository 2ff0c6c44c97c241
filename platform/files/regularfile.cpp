#include "platform/files/regularfile.h"

#include "platform/files/names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

ReadResult failure(ReadProblem problem, qint64 size = -1, int error = 0)
{
    ReadResult result;
    result.problem = problem;
    result.size = size;
    if (error != 0)
        result.systemError = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

// What stat says of a file that is not a regular one, or None when it is.
ReadProblem kindProblem(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return ReadProblem::None;
    return S_ISDIR(info.st_mode) ? ReadProblem::Directory : ReadProblem::NotRegularFile;
}

// Closes the descriptor when the read ends, however it ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

ReadResult readRegularFile(const QString& path, qint64 maxBytes)
{
    const QByteArray name = fileNameToBytes(path);
    if (name.isEmpty())
        return failure(ReadProblem::NotFound);
    struct stat before
    {
    };
    if (::stat(name.constData(), &before) != 0)
        return failure(errno == ENOENT ? ReadProblem::NotFound : ReadProblem::Unreadable, -1, errno);
    if (const ReadProblem problem = kindProblem(before); problem != ReadProblem::None)
        return failure(problem);
    if (before.st_size > maxBytes)
        return failure(ReadProblem::TooLarge, before.st_size);

    // Without waiting, in case something else has taken the file's place since the check; what
    // was opened is checked again.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failure(errno == ENOENT ? ReadProblem::NotFound : ReadProblem::Unreadable, -1, errno);
    struct stat opened
    {
    };
    if (::fstat(file.get(), &opened) != 0)
        return failure(ReadProblem::Unreadable, -1, errno);
    if (const ReadProblem problem = kindProblem(opened); problem != ReadProblem::None)
        return failure(problem);
    if (opened.st_size > maxBytes)
        return failure(ReadProblem::TooLarge, opened.st_size);

    ReadResult result;
    // Room for one byte more than the size, so that the end shows without growing the buffer.
    result.contents.resize(qsizetype(std::min<qint64>(opened.st_size, maxBytes) + 1));
    qint64 total = 0;
    for (;;) {
        // One byte beyond the limit tells a file that grew past it.
        if (total == result.contents.size())
            result.contents.resize(qsizetype(std::min(maxBytes + 1, std::max<qint64>(total * 2, total + 65536))));
        if (total > maxBytes)
            return failure(ReadProblem::TooLarge, total);
        const ssize_t got = ::read(file.get(), result.contents.data() + total, size_t(result.contents.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(ReadProblem::Unreadable, opened.st_size, errno);
        }
        if (got == 0)
            break;
        total += got;
    }
    result.contents.truncate(qsizetype(total));
    result.size = total;
    return result;
}

} // namespace platform::files
