// The compact table against the plain forms a list could use instead, on the rows of a people and
// projects list (100,000 by default): filling it as a search does, the memory it holds, ranking a
// column for a header click, the letters' weights against collation keys, and the mapped buffers
// against a std::vector. Each piece of work runs several times; it prints the CPU time of the
// process (every thread) and the wall-clock time as median and range, and one line per comparison:
// RATIO <work> <ours> <reference> <ratio> <goal>.
//   bench_table [rows] [runs]
#include "platform/table/collationranks.h"
#include "platform/table/latinweights.h"
#include "platform/table/mappedarray.h"
#include "platform/table/packedrows.h"
#include "platform/table/sortkeys.h"

#include <QCollator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <vector>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

using namespace platform::table;

namespace {

constexpr int Columns = 8;
const QLocale Spanish(QLocale::Spanish, QLocale::Spain);

// A row as SQLite hands it over: UTF-8 texts (the code and the date as the texts they are stored as).
using SourceRow = std::array<QByteArray, Columns>;

std::vector<SourceRow> makeRows(int count)
{
    const QStringList surnames
        = {"García",  "Fernández", "González", "Rodríguez", "López",     "Martínez", "Sánchez",   "Pérez",
           "Gómez",   "Martín",    "Jiménez",  "Ruiz",      "Hernández", "Díaz",     "Moreno",    "Muñoz",
           "Álvarez", "Romero",    "Alonso",   "Gutiérrez", "Navarro",   "Torres",   "Domínguez", "Vázquez",
           "Ramos",   "Gil",       "Ramírez",  "Serrano",   "Blanco",    "Molina",   "Morales",   "Suárez",
           "Ortega",  "Delgado",   "Castro",   "Ortiz",     "Rubio",     "Marín",    "Sanz",      "Núñez"};
    const QStringList names
        = {"Antonio", "José",   "Manuel", "Francisco", "David", "Juan",     "Javier", "Daniel", "Carlos", "Jesús",
           "María",   "Carmen", "Ana",    "Isabel",    "Laura", "Cristina", "Marta",  "Lucía",  "Elena",  "Sofía",
           "Ángel",   "Óscar",  "Iñaki",  "Begoña",    "Raúl",  "Adrián",   "Rocío",  "Inés",   "Nuria",  "Pilar"};
    const QStringList towns = {"Valladolid", "Ávila", "León", "Segovia", "Soria", "Zamora", "Burgos", "Palencia"};
    std::vector<SourceRow> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int a = int((qint64(i) * 7919) % 1600);
        rows.push_back({QByteArray::number(i + 1), (surnames.at(a % 40) + u' ' + surnames.at(a / 40)).toUtf8(),
                        names.at((i * 31) % names.size()).toUtf8(),
                        QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')).toUtf8(),
                        QStringLiteral("Calle Mayor %1").arg(i % 300).toUtf8(), towns.at(i % towns.size()).toUtf8(),
                        QStringLiteral("Vivienda unifamiliar de %1 %2").arg(names.at(i % 30)).arg(i).toUtf8(),
                        QDate(2000 + i % 25, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate).toUtf8()});
    }
    return rows;
}

// The CPU time of the whole process, every thread, in milliseconds.
double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

struct Times
{
    std::vector<double> cpu;
    std::vector<double> wall;

    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    QString text() const
    {
        return QStringLiteral("CPU %1 ms (%2–%3), wall %4 ms (%5–%6)")
            .arg(median(cpu), 0, 'f', 1)
            .arg(*std::min_element(cpu.begin(), cpu.end()), 0, 'f', 1)
            .arg(*std::max_element(cpu.begin(), cpu.end()), 0, 'f', 1)
            .arg(median(wall), 0, 'f', 1)
            .arg(*std::min_element(wall.begin(), wall.end()), 0, 'f', 1)
            .arg(*std::max_element(wall.begin(), wall.end()), 0, 'f', 1);
    }
};

Times measure(int runs, const std::function<void()>& work)
{
    Times times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer wall;
        wall.start();
        const double before = cpuMs();
        work();
        times.cpu.push_back(cpuMs() - before);
        times.wall.push_back(double(wall.nsecsElapsed()) / 1e6);
    }
    return times;
}

QTextStream out(stdout);

// One comparison: both measurements in detail, then the goal line with the ratio of the medians of
// CPU time (reference over ours: above 1, ours does the work in less).
void compare(const QString& work, const Times& ours, const Times& reference)
{
    const double ratio = Times::median(reference.cpu) / std::max(0.001, Times::median(ours.cpu));
    out << work << "\n  ours:      " << ours.text() << "\n  reference: " << reference.text() << "\n";
    out << QStringLiteral("RATIO\t%1\t%2\t%3\t%4\treference / ours above 1\n")
               .arg(work)
               .arg(Times::median(ours.cpu), 0, 'f', 1)
               .arg(Times::median(reference.cpu), 0, 'f', 1)
               .arg(ratio, 0, 'f', 2);
    out.flush();
}

// The text a list shows for a value that is no text nor whole number.
QString shown(const Value& value)
{
    if (const QDate* date = std::get_if<QDate>(&value))
        return date->toString(u"dd/MM/yyyy");
    if (const double* number = std::get_if<double>(&value))
        return Spanish.toString(*number);
    return {};
}

void fillPacked(PackedRows& rows, const std::vector<SourceRow>& source)
{
    rows.reserveRoom();
    for (const SourceRow& row : source) {
        rows.startRow();
        rows.appendInteger(row[0].toLongLong());
        for (int column = 1; column < Columns - 1; ++column)
            rows.appendText(row[size_t(column)]);
        rows.appendDate(QDate::fromString(QString::fromLatin1(row[Columns - 1]), Qt::ISODate));
    }
    rows.squeeze();
}

using PlainRows = std::vector<QList<QVariant>>;

void fillPlain(PlainRows& rows, const std::vector<SourceRow>& source)
{
    for (const SourceRow& row : source) {
        QList<QVariant> values;
        values.reserve(Columns);
        values.append(row[0].toLongLong());
        for (int column = 1; column < Columns - 1; ++column)
            values.append(QString::fromUtf8(row[size_t(column)]));
        values.append(QDate::fromString(QString::fromLatin1(row[Columns - 1]), Qt::ISODate));
        rows.push_back(std::move(values));
    }
}

// The order of the shown rows by a column as the list model makes it: ranks, then rows by rank.
std::vector<int> packedOrder(const PackedRows& rows, int cell, const CollationOrder& order)
{
    const Ranks ranks = collationRanks(rows, cell, order);
    std::vector<int> next(size_t(ranks.count) + 1, 0);
    for (int row = 0; row < rows.count(); ++row)
        ++next[size_t(ranks.ofRow[size_t(rows.stored(row))]) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<int> sorted(size_t(rows.count()));
    for (int row = 0; row < rows.count(); ++row)
        sorted[size_t(next[size_t(ranks.ofRow[size_t(rows.stored(row))])]++)] = row;
    return sorted;
}

// The same with QCollator (set up as the list's collator) or any comparison of the texts shown.
std::vector<int> plainOrder(const PlainRows& rows, int column,
                            const std::function<int(const QString&, const QString&)>& cmp)
{
    std::vector<QString> texts(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        const QVariant& value = rows[row].at(column);
        texts[row] = value.typeId() == QMetaType::QDate ? value.toDate().toString(u"dd/MM/yyyy") : value.toString();
    }
    std::vector<int> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return cmp(texts[size_t(a)], texts[size_t(b)]) < 0; });
    return sorted;
}

// The same with a sort key made once per row, the keys compared as the sort goes.
std::vector<int> keyedOrder(const PlainRows& rows, int column, const QCollator& collator)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const QList<QVariant>& row : rows) {
        const QVariant& value = row.at(column);
        keys.push_back(collator.sortKey(value.typeId() == QMetaType::QDate ? value.toDate().toString(u"dd/MM/yyyy")
                                                                           : value.toString()));
    }
    std::vector<int> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return sorted;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 7;
    const std::vector<SourceRow> source = makeRows(count);
    out << QStringLiteral("%1 rows of %2 columns, %3 runs of each piece of work\n").arg(count).arg(Columns).arg(runs);

    // Memory first, each form in a process as fresh as can be: what a list of these rows holds.
    {
        malloc_trim(0);
        const double before = residentMb();
        PackedRows rows(Columns);
        fillPacked(rows, source);
        const double packed = residentMb() - before;
        rows.clear();
        malloc_trim(0);
        const double beforePlain = residentMb();
        PlainRows plain;
        fillPlain(plain, source);
        const double plainMb = residentMb() - beforePlain;
        out << QStringLiteral("memory the rows hold: %1 MB packed, %2 MB as QList<QVariant> rows\n")
                   .arg(packed, 0, 'f', 1)
                   .arg(plainMb, 0, 'f', 1);
        out << QStringLiteral("RATIO\tmemory of %1 rows (MB)\t%2\t%3\t%4\treference / ours above 1\n")
                   .arg(count)
                   .arg(packed, 0, 'f', 1)
                   .arg(plainMb, 0, 'f', 1)
                   .arg(plainMb / std::max(0.1, packed), 0, 'f', 2);
    }

    // Filling the rows as a search does, from the UTF-8 texts the database hands over.
    compare(QStringLiteral("filling %1 rows").arg(count),
            measure(runs,
                    [&] {
                        PackedRows rows(Columns);
                        fillPacked(rows, source);
                    }),
            measure(runs, [&] {
                PlainRows rows;
                fillPlain(rows, source);
            }));

    PackedRows packed(Columns);
    fillPacked(packed, source);
    PlainRows plain;
    fillPlain(plain, source);
    const CollationOrder order(Spanish, shown);
    QCollator collator(Spanish);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);

    // A header click: the rows in the order of one column.
    const std::array<std::pair<int, const char*>, 4> sorts = {{{1, "surnames (1,600 distinct)"},
                                                               {5, "towns (8 distinct)"},
                                                               {6, "descriptions (all distinct)"},
                                                               {7, "dates"}}};
    for (const auto& [column, what] : sorts) {
        // Both forms give the same order, the rows that collate equal in the order they were read.
        const bool same = packedOrder(packed, column, order)
            == plainOrder(plain, column, [&](const QString& a, const QString& b) { return collator.compare(a, b); });
        out << QStringLiteral("order by %1 the same as QCollator's: %2\n")
                   .arg(QLatin1String(what))
                   .arg(same ? "yes" : "NO");
        const Times ours = measure(runs, [&] { packedOrder(packed, column, order); });
        compare(QStringLiteral("sort %1 rows by %2, against QCollator").arg(count).arg(QLatin1String(what)), ours,
                measure(runs, [&] {
                    plainOrder(plain, column,
                               [&](const QString& a, const QString& b) { return collator.compare(a, b); });
                }));
        compare(QStringLiteral("sort %1 rows by %2, against a QCollatorSortKey per row")
                    .arg(count)
                    .arg(QLatin1String(what)),
                ours, measure(runs, [&] { keyedOrder(plain, column, collator); }));
        compare(QStringLiteral("sort %1 rows by %2, against localeAwareCompare").arg(count).arg(QLatin1String(what)),
                ours, measure(runs, [&] {
                    plainOrder(plain, column,
                               [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b); });
                }));
    }

    // The letters' weights against one collation key per text, on the distinct texts of two columns.
    for (const auto& [column, what] : {std::pair {1, "surnames"}, std::pair {6, "descriptions"}}) {
        // In the order the rows first show them, as a column's distinct values are gathered.
        std::vector<QByteArray> distinct;
        QSet<QByteArray> seen;
        for (const SourceRow& row : source) {
            if (!seen.contains(row[size_t(column)])) {
                seen.insert(row[size_t(column)]);
                distinct.push_back(row[size_t(column)]);
            }
        }
        const std::vector<QByteArrayView> texts(distinct.begin(), distinct.end());
        const LatinWeights& weights = order.weights();
        compare(QStringLiteral("rank %1 distinct %2: letters' weights against collation keys")
                    .arg(texts.size())
                    .arg(QLatin1String(what)),
                measure(runs,
                        [&] {
                            int ranks = 0;
                            simpleRanks(weights, texts, ranks);
                        }),
                measure(runs, [&] {
                    const platform::Collator keyCollator(Spanish);
                    MappedArray<char> keys;
                    std::vector<qsizetype> starts {0};
                    for (const QByteArrayView text : texts) {
                        appendSortKey(keyCollator, QString::fromUtf8(text), keys);
                        starts.push_back(keys.size());
                    }
                    std::vector<int> sorted(texts.size());
                    std::iota(sorted.begin(), sorted.end(), 0);
                    const auto key = [&](int i) {
                        return QByteArrayView(keys.data() + starts[size_t(i)],
                                              starts[size_t(i) + 1] - starts[size_t(i)]);
                    };
                    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return key(a).compare(key(b)) < 0; });
                }));
    }

    // The buffers: the texts of the rows appended to one array, ten searches in a row.
    compare(QStringLiteral("ten fills of the texts of %1 rows: mapped array against std::vector").arg(count),
            measure(runs,
                    [&] {
                        for (int search = 0; search < 10; ++search) {
                            MappedArray<char> texts;
                            texts.reserve(qsizetype(128) * 1024 * 1024);
                            for (const SourceRow& row : source) {
                                for (const QByteArray& text : row)
                                    texts.append(text.constData(), text.size());
                            }
                            texts.squeeze();
                        }
                    }),
            measure(runs, [&] {
                for (int search = 0; search < 10; ++search) {
                    std::vector<char> texts;
                    for (const SourceRow& row : source) {
                        for (const QByteArray& text : row)
                            texts.insert(texts.end(), text.constData(), text.constData() + text.size());
                    }
                    texts.shrink_to_fit();
                }
            }));
    return 0;
}
