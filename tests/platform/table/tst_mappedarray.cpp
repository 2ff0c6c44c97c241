#include "platform/table/mappedarray.h"

#include <QTest>

#include <algorithm>
#include <vector>

using platform::table::MappedArray;
namespace mappedmemory = platform::table::mappedmemory;

// Arrays in stretches the system maps: they grow in place, copy deeply, never show what a freed
// stretch held, and keep only a few freed stretches for the next ones.
class TestMappedArray : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsElements_data();
    void keepsItsElements();
    void copyIsIndependent();
    void startsEmptyOverFreedPages_data();
    void startsEmptyOverFreedPages();
    void largeFreedStretchGoesBack();
};

namespace {

template<typename T> std::vector<T> elements(const MappedArray<T>& array)
{
    return std::vector<T>(array.data(), array.data() + array.size());
}

} // namespace

void TestMappedArray::keepsItsElements_data()
{
    QTest::addColumn<int>("count");

    // Within the first page, just past it, and past the size from which huge pages are asked for.
    QTest::newRow("a few") << 3;
    QTest::newRow("one page of ints") << 1024;
    QTest::newRow("one past a page") << 1025;
    QTest::newRow("past 2 MB") << 600 * 1024;
}

void TestMappedArray::keepsItsElements()
{
    QFETCH(int, count);

    // Every operation is done on a std::vector too: the contents must match at each step.
    MappedArray<int> array;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        array.append(i);
        expected.push_back(i);
    }
    QCOMPARE(elements(array), expected);

    // A block written in place after the single elements, growing the stretch again.
    int* block = array.appendUninitialized(count);
    for (int i = 0; i < count; ++i) {
        block[i] = -i;
        expected.push_back(-i);
    }
    QCOMPARE(elements(array), expected);

    // Room given back, then the zone grows from its adjusted size.
    array.squeeze();
    QVERIFY(array.capacity() >= array.size());
    array.append(7);
    expected.push_back(7);
    array.insert(0, 11);
    expected.insert(expected.begin(), 11);
    array.insert(array.size() / 2, 12);
    expected.insert(expected.begin() + qsizetype(expected.size()) / 2, 12);
    array.insert(array.size(), 13);
    expected.push_back(13);
    QCOMPARE(elements(array), expected);

    array.remove(0);
    expected.erase(expected.begin());
    array.remove(array.size() / 2);
    expected.erase(expected.begin() + qsizetype(expected.size()) / 2);
    array.remove(array.size() - 1);
    expected.pop_back();
    QCOMPARE(elements(array), expected);

    // Growing by resize fills with zeros; shrinking keeps the first elements.
    array.resize(array.size() + 3);
    expected.resize(expected.size() + 3);
    QCOMPARE(elements(array), expected);
    array.resize(2);
    expected.resize(2);
    QCOMPARE(elements(array), expected);

    // Emptied, it starts again from nothing.
    array.clear();
    QCOMPARE(array.size(), 0);
    array.append(5);
    QCOMPARE(elements(array), std::vector<int> {5});
}

void TestMappedArray::copyIsIndependent()
{
    MappedArray<char> original;
    original.append("abc", 3);
    MappedArray<char> copy = original;
    copy[0] = 'x';
    copy.append('d');
    QCOMPARE(QByteArrayView(original.data(), original.size()), QByteArrayView("abc"));
    QCOMPARE(QByteArrayView(copy.data(), copy.size()), QByteArrayView("xbcd"));

    MappedArray<char> moved = std::move(copy);
    QCOMPARE(copy.size(), 0);
    QCOMPARE(QByteArrayView(moved.data(), moved.size()), QByteArrayView("xbcd"));
    moved = original;
    QCOMPARE(QByteArrayView(moved.data(), moved.size()), QByteArrayView("abc"));
}

void TestMappedArray::startsEmptyOverFreedPages_data()
{
    QTest::addColumn<int>("freed");
    QTest::addColumn<int>("count");

    // The stretch freed before is as large as the new one's room, smaller, or larger than the
    // room asked (then it is not the one taken).
    QTest::newRow("same size") << 600 * 1024 << 600 * 1024;
    QTest::newRow("freed smaller than the room asked") << 1024 << 600 * 1024;
    QTest::newRow("freed larger than the room asked") << 600 * 1024 << 3;
}

void TestMappedArray::startsEmptyOverFreedPages()
{
    QFETCH(int, freed);
    QFETCH(int, count);
    QVERIFY(freed > 0 && count > 0);

    // A zone written with marks all through and freed: its pages may serve the next one.
    {
        MappedArray<int> before;
        before.resize(freed);
        std::fill(before.data(), before.data() + freed, -1);
    }
    MappedArray<int> array;
    array.reserve(count);
    QVERIFY(array.empty());
    // Grown by resize it holds zeros, not the marks of the freed one.
    array.resize(count);
    QCOMPARE(elements(array), std::vector<int>(size_t(count), 0));
    std::vector<int> expected;
    array.clear();
    array.reserve(count);
    for (int i = 0; i < count; ++i) {
        array.append(i);
        expected.push_back(i);
    }
    QCOMPARE(elements(array), expected);
}

void TestMappedArray::largeFreedStretchGoesBack()
{
    // Whatever earlier zones left kept is taken first, by zones with room for anything.
    std::vector<MappedArray<char>> taken(8);
    for (MappedArray<char>& one : taken)
        one.reserve(qsizetype(128) << 20);
    QCOMPARE(mappedmemory::keptBytes(), std::size_t(0));

    // A zone past what is kept for the next ones (a list of a million rows' texts) goes back to
    // the system when freed; one of a few MB is kept, and taken again by the next zone.
    {
        MappedArray<char> large;
        large.resize(qsizetype(80) << 20);
    }
    QCOMPARE(mappedmemory::keptBytes(), std::size_t(0));
    {
        MappedArray<char> medium;
        medium.resize(qsizetype(4) << 20);
        medium.squeeze();
    }
    QCOMPARE(mappedmemory::keptBytes(), std::size_t(4) << 20);
    MappedArray<char> next;
    next.reserve(qsizetype(128) << 20);
    QCOMPARE(mappedmemory::keptBytes(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestMappedArray)
#include "tst_mappedarray.moc"
