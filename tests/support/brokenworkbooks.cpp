/*
 * Damages a workbook in place, either by cutting the file or by rewriting one zip part with a long
 * run of blanks through libzip, and reports failure as false.
 */
#include "tests/support/brokenworkbooks.h"

#include <QFile>

#include <zip.h>

namespace testsupport {

bool truncateFile(const QString& path)
{
    QFile file(path);
    return file.exists() && file.resize(file.size() / 2);
}

bool inflatePart(const QString& path, const QString& part, qint64 bytes)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!zip)
        return false;
    const QByteArray name = part.toUtf8();
    QByteArray data;
    const zip_int64_t old = zip_name_locate(zip, name.constData(), 0);
    // When the part is missing or cannot be read whole, data stays empty and the new part is
    // blanks alone.
    if (old >= 0) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_file_t* file = zip_stat_index(zip, zip_uint64_t(old), 0, &stat) == 0
            ? zip_fopen_index(zip, zip_uint64_t(old), 0)
            : nullptr;
        if (file) {
            data.resize(qsizetype(stat.size));
            if (zip_fread(file, data.data(), stat.size) != zip_int64_t(stat.size))
                data.clear();
            zip_fclose(file);
        }
    }
    // The blanks go before the part's last closing tag, where XML allows them.
    const qsizetype end = data.lastIndexOf("</");
    data.insert(end < 0 ? data.size() : end, QByteArray(qsizetype(bytes), ' '));
    // With 0 as the last argument libzip neither copies nor frees the buffer, so data must stay
    // alive and unchanged until zip_close has packed it.
    zip_source_t* source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
    const zip_int64_t index = source ? zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        // A source that was not added still belongs to the caller; once added, the archive owns
        // it.
        if (source)
            zip_source_free(source);
        zip_discard(zip);
        return false;
    }
    zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    return zip_close(zip) == 0;
}

} // namespace testsupport
