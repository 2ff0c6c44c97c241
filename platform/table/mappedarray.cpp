#include "platform/table/mappedarray.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

#ifdef Q_OS_LINUX
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform::table::mappedmemory {

namespace {

#ifdef Q_OS_LINUX
// From this size on a stretch asks for huge pages: filling it then takes one page fault per 2 MB
// instead of one per 4 kB, which is most of the cost of writing 100,000 rows.
constexpr std::size_t HugePagesFrom = std::size_t(2) << 20;

void askForHugePages(void* data, std::size_t bytes)
{
    if (bytes >= HugePagesFrom)
        madvise(data, bytes, MADV_HUGEPAGE);
}

// The stretches freed last, kept mapped for the next buffers to fill: a table filled after another
// writes into pages the system has already mapped and zeroed once, instead of faulting in and
// zeroing fresh ones. At most a few stretches and so many bytes in all; any other is handed back.
constexpr std::size_t KeptAtMost = std::size_t(64) << 20;
constexpr std::size_t KeptStretches = 4;

struct Stretch
{
    void* data = nullptr;
    std::size_t bytes = 0;
};

class KeptStretchesList
{
public:
    // Keeps a freed stretch when there is room for it.
    bool keep(void* data, std::size_t bytes)
    {
        const std::lock_guard lock(m_lock);
        if (m_bytes + bytes > KeptAtMost)
            return false;
        for (Stretch& stretch : m_stretches) {
            if (!stretch.data) {
                stretch = {data, bytes};
                m_bytes += bytes;
                return true;
            }
        }
        return false;
    }
    // The largest kept stretch of at most bytes bytes, no longer kept; none when there is none.
    Stretch take(std::size_t bytes)
    {
        const std::lock_guard lock(m_lock);
        Stretch* largest = nullptr;
        for (Stretch& stretch : m_stretches) {
            if (stretch.data && stretch.bytes <= bytes && (!largest || stretch.bytes > largest->bytes))
                largest = &stretch;
        }
        if (!largest)
            return {};
        m_bytes -= largest->bytes;
        return std::exchange(*largest, Stretch {});
    }
    std::size_t bytes()
    {
        const std::lock_guard lock(m_lock);
        return m_bytes;
    }

private:
    std::mutex m_lock;
    std::array<Stretch, KeptStretches> m_stretches {};
    std::size_t m_bytes = 0;
};

// Never destroyed: stretches are freed until the very end of the program.
KeptStretchesList& kept()
{
    static auto* const single = new KeptStretchesList;
    return *single;
}

// The C library hands a large freed block back to the system, or trims the top of its heap, as it
// sees fit, and the next table filled then faults in and zeroes afresh the memory the last one and
// its views just freed: one fill in a few paid for megabytes of new pages. From the first stretch on,
// blocks under 16 MB come from the heap, and up to 32 MB freed at its top stay for the next fill.
void keepFreedMemory()
{
    [[maybe_unused]] static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        return true;
    }();
}
#endif

} // namespace

std::size_t keptBytes()
{
#ifdef Q_OS_LINUX
    return kept().bytes();
#else
    return 0;
#endif
}

std::size_t roundUp(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    // A large stretch ends on a huge page's edge, so that shrinking it never splits one.
    static const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t unit = bytes >= HugePagesFrom ? HugePagesFrom : page;
    return (bytes + unit - 1) / unit * unit;
#else
    return bytes;
#endif
}

void* reserve(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    keepFreedMemory();
    // A stretch freed before, grown to the size asked: its pages stay mapped, the rest is new.
    if (const Stretch stored = kept().take(bytes); stored.data) {
        void* data = stored.bytes == bytes ? stored.data : mremap(stored.data, stored.bytes, bytes, MREMAP_MAYMOVE);
        if (data != MAP_FAILED) {
            askForHugePages(data, bytes);
            return data;
        }
        munmap(stored.data, stored.bytes);
    }
    // Address space only: nothing is committed until a page is first written.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    askForHugePages(data, bytes);
    return data;
#else
    void* data = std::malloc(bytes);
    if (!data)
        throw std::bad_alloc();
    return data;
#endif
}

void* resize(void* data, std::size_t before, std::size_t after)
{
#ifdef Q_OS_LINUX
    // The system moves the pages, not their contents.
    void* added = mremap(data, before, after, MREMAP_MAYMOVE);
    if (added == MAP_FAILED)
        throw std::bad_alloc();
    askForHugePages(added, after);
    return added;
#else
    Q_UNUSED(before);
    void* added = std::realloc(data, after);
    if (!added)
        throw std::bad_alloc();
    return added;
#endif
}

void release(void* data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (!kept().keep(data, bytes))
        munmap(data, bytes);
#else
    Q_UNUSED(bytes);
    std::free(data);
#endif
}

} // namespace platform::table::mappedmemory
