/*
 * Writes rows of values into the first sheet of a copied workbook template, and checks beforehand
 * that the template can take them. ZipArchive wraps libzip and turns its failures into platform
 * errors; firstSheetPart follows the workbook's relationships to the sheet's part. checkTemplate
 * goes through the reading steps without writing. fillTemplate calls it first, copies the template
 * to the temporary path of an AtomicFile, swaps the changed parts in memory and then commits
 * twice: the archive into the temporary file, then that file onto the target. An exception on the
 * way skips the second commit.
 */
#include "templatefill.h"

#include "atomicfile.h"
#include "platform/core/error.h"
#include "sheetxml.h"
#include "workbooktemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

#include <zip.h>

namespace platform::xlsx {

namespace {

// The sheet's id attribute is looked up by this namespace rather than by a prefix, so a workbook
// may bind any prefix to it.
const QString RelationshipsNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// An open zip archive: parts are read whole and replaced in memory until commit() writes them.
// Without commit() every change is discarded.
class ZipArchive
{
public:
    explicit ZipArchive(const QString& path, int flags = 0)
        : m_path(path)
    {
        int code = 0;
        // Without ZIP_CREATE in the flags, a missing file is an error and not a new archive. A
        // failed open gives no handle to ask, so the message is built from the code and copied
        // into a QString before zip_error_fini releases it.
        m_zip = zip_open(QFile::encodeName(path).constData(), flags, &code);
        if (!m_zip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString reason = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw Error(InvalidWorkbook, QStringLiteral("\"%1\" is not a workbook: %2").arg(m_path, reason));
        }
    }

    ~ZipArchive()
    {
        // After a successful commit() the handle is null and there is nothing left to discard.
        if (m_zip)
            zip_discard(m_zip);
    }

    // The handle has one owner: a copy would discard the same archive a second time.
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Refuses an archive whose parts would unpack past the limits, before any of them is unpacked:
    // the sizes are those the archive declares, and read() never unpacks more than that.
    void checkSizes() const
    {
        const zip_int64_t parts = zip_get_num_entries(m_zip, 0);
        if (parts < 0)
            fail(QStringLiteral("its parts cannot be listed"));
        if (parts > MaxParts)
            oversized(QStringLiteral("%1 parts (at most %2)").arg(parts).arg(MaxParts));
        qint64 total = 0;
        for (zip_int64_t index = 0; index < parts; ++index) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            constexpr zip_uint64_t sizes = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
            if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || (stat.valid & sizes) != sizes)
                fail(QStringLiteral("part %1 cannot be read").arg(index));
            const QString name = QString::fromUtf8(stat.name ? stat.name : "");
            // This comes before the sum below: with each part held to 64 MiB, the conversion to
            // qint64 and the running total cannot overflow.
            if (stat.size > zip_uint64_t(MaxPartBytes))
                oversized(QStringLiteral("part %1 unpacks to %2 bytes (at most %3)")
                              .arg(name)
                              .arg(stat.size)
                              .arg(MaxPartBytes));
            // The division drops the remainder, so a part is refused from 201 times on: 2,097,152
            // bytes packed into 10,000 give 209 and fail. A packed size of 0 counts as 1 to avoid
            // dividing by zero.
            if (stat.size > (1U << 20) && stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > MaxCompressionRatio)
                oversized(QStringLiteral("part %1 unpacks %2 times its packed size (at most %3)")
                              .arg(name)
                              .arg(stat.size / std::max<zip_uint64_t>(stat.comp_size, 1))
                              .arg(MaxCompressionRatio));
            // Four parts of 64 MiB make exactly 256 MiB and still pass; one more byte is refused.
            total += qint64(stat.size);
            if (total > MaxUnpackedBytes)
                oversized(QStringLiteral("its parts unpack to more than %1 bytes").arg(MaxUnpackedBytes));
        }
    }

    bool contains(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    QByteArray read(const QString& name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            fail(QStringLiteral("part %1 is missing").arg(name));
        // The limit is tested again here, before the buffer is allocated, because fillTemplate
        // opens its copy without calling checkSizes().
        if (stat.size > zip_uint64_t(MaxPartBytes))
            oversized(
                QStringLiteral("part %1 unpacks to %2 bytes (at most %3)").arg(name).arg(stat.size).arg(MaxPartBytes));
        zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file)
            fail(QStringLiteral("part %1 cannot be read").arg(name));
        // The buffer can start uninitialized because a read that does not fill it to the last byte
        // throws instead of returning it.
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != stat.size)
            fail(QStringLiteral("part %1 cannot be read").arg(name));
        return data;
    }

    // The data must stay alive and unchanged until commit().
    void replace(const QString& name, const QByteArray& data)
    {
        // The part is removed and added anew rather than replaced: libzip keeps a replaced
        // part's compression level. A sheet of many rows is tens of megabytes of repetitive XML,
        // and the fastest deflate level costs little in size and most of the time.
        const QByteArray utf8Name = name.toUtf8();
        // The old part has to go first: zip_file_add refuses a name that is already in the archive
        // unless told to overwrite.
        const zip_int64_t old = zip_name_locate(m_zip, utf8Name.constData(), 0);
        if (old < 0 || zip_delete(m_zip, zip_uint64_t(old)) < 0)
            fail(QStringLiteral("part %1 cannot be replaced: %2").arg(name, QString::fromUtf8(zip_strerror(m_zip))));
        // The last argument, 0, leaves the buffer with the caller. libzip keeps just the pointer
        // and reads the bytes when the archive is closed.
        zip_source_t* source = zip_source_buffer(m_zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(m_zip, utf8Name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add takes over the source, so it is freed here only when the add
        // failed.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            fail(QStringLiteral("part %1 cannot be replaced: %2").arg(name, QString::fromUtf8(zip_strerror(m_zip))));
        }
        zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }

    void commit()
    {
        // A failed zip_close leaves the handle open. It stays in m_zip so that the message can be
        // read from it and the destructor can discard it.
        if (zip_close(m_zip) != 0)
            throw Error(
                errors::PathFileAccess,
                QStringLiteral("\"%1\" cannot be written: %2").arg(m_path, QString::fromUtf8(zip_strerror(m_zip))));
        m_zip = nullptr;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(InvalidWorkbook, QStringLiteral("\"%1\" is not a usable workbook: %2").arg(m_path, what));
    }

    [[noreturn]] void oversized(const QString& what) const
    {
        throw Error(OversizedWorkbook, QStringLiteral("\"%1\" is too large for a template: %2").arg(m_path, what));
    }

    QString m_path;
    zip_t* m_zip = nullptr;
};

// The part of the workbook's first sheet, as the workbook and its relationships name it.
QString firstSheetPart(const ZipArchive& archive)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!archive.contains(QStringLiteral("xl/workbook.xml"))
        || !archive.contains(QStringLiteral("xl/_rels/workbook.xml.rels")))
        return fallback;

    QString relationship;
    QXmlStreamReader workbook(archive.read(QStringLiteral("xl/workbook.xml")));
    // The loop steps into workbook and sheets, skips their other children and stops at the first
    // sheet element, so document order decides which sheet is first.
    while (relationship.isEmpty() && workbook.readNextStartElement()) {
        if (workbook.name() == QLatin1String("sheet"))
            relationship = workbook.attributes().value(RelationshipsNamespace, QStringLiteral("id")).toString();
        else if (workbook.name() != QLatin1String("workbook") && workbook.name() != QLatin1String("sheets"))
            workbook.skipCurrentElement();
    }
    if (relationship.isEmpty())
        return fallback;

    QXmlStreamReader relationships(archive.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (relationships.readNextStartElement()) {
        // The root element also lands here; continuing without skipping it is what leads the
        // reader to its children.
        if (relationships.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = relationships.attributes();
        if (attributes.value(QStringLiteral("Id")) == relationship) {
            const QString target = attributes.value(QStringLiteral("Target")).toString();
            // A target with a leading slash counts from the archive's root, others from the xl
            // folder: "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" both give
            // "xl/worksheets/sheet2.xml", as part names have no leading slash.
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
        relationships.skipCurrentElement();
    }
    return fallback;
}

} // namespace

// Goes from cheap tests to costly ones: file type and size, then the archive's declared sizes,
// then the parts themselves. The fill with no rows is a rehearsal whose result is dropped; it
// throws when the sheet has no sheet data.
void checkTemplate(const QString& templatePath)
{
    const QFileInfo file(templatePath);
    if (!file.exists())
        throw Error(errors::FileNotFound, QStringLiteral("The template \"%1\" does not exist").arg(templatePath));
    // A folder, a device or a named pipe is never opened: reading one may never end.
    if (!file.isFile())
        throw Error(InvalidWorkbook, QStringLiteral("The template \"%1\" is not a regular file").arg(templatePath));
    if (file.size() > MaxTemplateFileBytes)
        throw Error(OversizedWorkbook,
                    QStringLiteral("The template \"%1\" holds %2 bytes (at most %3)")
                        .arg(templatePath)
                        .arg(file.size())
                        .arg(MaxTemplateFileBytes));
    // ZIP_CHECKCONS has libzip run extra consistency checks on the archive and refuse to open it
    // when they fail.
    const ZipArchive archive(templatePath, ZIP_RDONLY | ZIP_CHECKCONS);
    archive.checkSizes();
    // Reading a part whole checks it against its checksum as well.
    fillSheet(archive.read(firstSheetPart(archive)), {}, -1);
    if (archive.contains(QStringLiteral("xl/styles.xml")))
        archive.read(QStringLiteral("xl/styles.xml"));
}

void fillTemplate(const QString& templatePath, const QString& targetPath, const QList<QVariantList>& rows)
{
    // Both end rows count, hence the + 1: with data from row 6 and a last row of 10, five rows
    // would fit.
    if (rows.size() > MaxRow - FirstDataRow + 1)
        throw Error(errors::Overflow,
                    QStringLiteral("%1 rows do not fit in a sheet (at most %2)")
                        .arg(rows.size())
                        .arg(MaxRow - FirstDataRow + 1));
    for (const QVariantList& row : rows) {
        if (row.size() > MaxColumn)
            throw Error(errors::Overflow,
                        QStringLiteral("%1 columns do not fit in a sheet (at most %2)").arg(row.size()).arg(MaxColumn));
    }
    checkTemplate(templatePath);

    // The block below closes both files before libzip opens the copy, so the archive is read from
    // a complete file.
    AtomicFile target(targetPath);
    {
        // The copy is made by hand: QFile::copy refuses to overwrite the temporary file.
        QFile source(templatePath);
        QFile copy(target.temporaryPath());
        if (!source.open(QIODevice::ReadOnly))
            throw Error(
                errors::PathFileAccess,
                QStringLiteral("The template \"%1\" cannot be read: %2").arg(templatePath, source.errorString()));
        // Comparing the written count with the source's size catches a short read as well as a
        // short write, and flush() brings errors of buffered data to light here.
        if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) != source.size() || !copy.flush())
            throw Error(errors::PathFileAccess,
                        QStringLiteral("\"%1\" cannot be written: %2").arg(targetPath, copy.errorString()));
    }

    ZipArchive archive(target.temporaryPath());
    const QString sheetPart = firstSheetPart(archive);
    // styles and sheet are declared at this level because the archive points into them until
    // archive.commit().
    QByteArray styles;
    int dateStyle = -1;
    // Without dates the styles part is left untouched and may even be absent; with dates, a
    // template lacking it fails in read().
    if (containsDates(rows)) {
        std::tie(styles, dateStyle) = addDateStyle(archive.read(QStringLiteral("xl/styles.xml")));
        archive.replace(QStringLiteral("xl/styles.xml"), styles);
    }
    const QByteArray sheet = fillSheet(archive.read(sheetPart), rows, dateStyle);
    archive.replace(sheetPart, sheet);
    // The order matters: the temporary file holds the filled workbook only after this call, and
    // the next one puts it in the target's place.
    archive.commit();
    target.commit();
}

} // namespace platform::xlsx
