#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace platform::table {

// Memory for large buffers taken straight from the system: a stretch of address space that can grow without its
// contents being copied, whose pages the system maps on their first write (huge pages for large stretches, one fault
// per 2 MB). The last few stretches freed, up to 64 MB in all, stay mapped for the next ones to take: what a new
// stretch holds is unspecified until written.
namespace mappedmemory {

// A stretch of at least bytes bytes; throws std::bad_alloc.
void* reserve(std::size_t bytes);
// The stretch grown or shrunk to after bytes, its first min(before, after) bytes kept; it may
// move. Throws std::bad_alloc and leaves the stretch as it was.
void* resize(void* data, std::size_t before, std::size_t after);
void release(void* data, std::size_t bytes);
// The size a stretch of at least bytes bytes really takes.
std::size_t roundUp(std::size_t bytes);
// The bytes of the freed stretches kept for the next ones.
std::size_t keptBytes();

} // namespace mappedmemory

// An array of plain values kept in one stretch of mappedmemory: appending writes in place, and
// growing moves no element (the system remaps the pages). Copies are deep.
template<typename T> class MappedArray
{
    static_assert(std::is_trivially_copyable_v<T>, "the elements are moved as bytes");

public:
    MappedArray() = default;
    MappedArray(const MappedArray& other) { append(other.data(), other.size()); }
    MappedArray(MappedArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0))
    { }
    MappedArray& operator=(MappedArray other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }
    ~MappedArray() { clear(); }

    qsizetype size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    qsizetype capacity() const { return m_capacity; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](qsizetype i) { return m_data[i]; }
    const T& operator[](qsizetype i) const { return m_data[i]; }
    T& last() { return m_data[m_size - 1]; }

    void append(T value)
    {
        if (m_size == m_capacity)
            growTo(m_size + 1);
        m_data[m_size++] = value;
    }
    void append(const T* values, qsizetype count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(appendUninitialized(count)), values, std::size_t(count) * sizeof(T));
    }
    // Room for count more elements at the end, to be written by the caller.
    T* appendUninitialized(qsizetype count)
    {
        if (m_capacity - m_size < count)
            growTo(m_size + count);
        T* added = m_data + m_size;
        m_size += count;
        return added;
    }
    void insert(qsizetype position, T value)
    {
        appendUninitialized(1);
        std::memmove(static_cast<void*>(m_data + position + 1), m_data + position,
                     std::size_t(m_size - 1 - position) * sizeof(T));
        m_data[position] = value;
    }
    void remove(qsizetype position)
    {
        std::memmove(static_cast<void*>(m_data + position), m_data + position + 1,
                     std::size_t(m_size - 1 - position) * sizeof(T));
        --m_size;
    }
    // To count elements; new elements are value-initialised.
    void resize(qsizetype count)
    {
        if (count > m_size) {
            const qsizetype before = m_size;
            T* added = appendUninitialized(count - before);
            std::fill(added, added + (count - before), T {});
        }
        m_size = count;
    }

    // Room for capacity elements in all, without moving them as they are appended.
    void reserve(qsizetype capacity)
    {
        if (capacity > m_capacity)
            setCapacity(capacity);
    }
    // Gives the room beyond the elements back to the system.
    void squeeze()
    {
        if (m_size == 0)
            clear();
        else if (mappedmemory::roundUp(bytes(m_size)) < bytes(m_capacity))
            setCapacity(m_size);
    }
    void clear()
    {
        if (m_data)
            mappedmemory::release(m_data, bytes(m_capacity));
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

private:
    static std::size_t bytes(qsizetype count) { return std::size_t(count) * sizeof(T); }

    void growTo(qsizetype least)
    {
        if (least > std::numeric_limits<qsizetype>::max() / 2 / qsizetype(sizeof(T)))
            throw std::bad_alloc();
        setCapacity(std::max(least, 2 * m_capacity));
    }

    void setCapacity(qsizetype capacity)
    {
        const std::size_t wanted = mappedmemory::roundUp(bytes(capacity));
        void* data = m_data ? mappedmemory::resize(m_data, bytes(m_capacity), wanted) : mappedmemory::reserve(wanted);
        m_data = static_cast<T*>(data);
        m_capacity = qsizetype(wanted / sizeof(T));
    }

    T* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace platform::table
