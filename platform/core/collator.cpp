/*
 * Builds an ICU collator for one locale and uses it for comparisons and sort keys; a failed step
 * leaves no collator, only the step and its status.
 */
#include "collator.h"

#include <QLocale>

#include <unicode/ucol.h>

namespace platform {

void Collator::Close::operator()(UCollator* collator) const
{
    ucol_close(collator);
}

Collator::Collator(const QLocale& locale)
{
    // Opened under the locale's BCP 47 name and given the attributes QCollator gives a collator
    // that ignores case and is not numeric: normalisation on, secondary strength, punctuation not
    // ignored.
    UErrorCode status = U_ZERO_ERROR;
    // Qt joins the parts of the name with hyphens, ICU with underscores: es-ES becomes es_ES.
    const QByteArray name = locale.bcp47Name().replace(u'-', u'_').toLatin1();
    std::unique_ptr<UCollator, Close> collator(ucol_open(name.constData(), &status));
    // Warnings pass, so a locale for which ICU falls back to another still gets a collator.
    if (U_FAILURE(status)) {
        m_failure = Failure::Open;
        m_status = int(status);
        return;
    }
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // An ICU call given a failed status does nothing, so one check covers the four settings;
    // returning here closes the local collator.
    if (U_FAILURE(status)) {
        m_failure = Failure::Setup;
        m_status = int(status);
        return;
    }
    m_collator = std::move(collator);
}

Collator::~Collator() = default;

int Collator::compare(QStringView a, QStringView b) const
{
    if (!m_collator)
        return 0;
    return int(ucol_strcoll(m_collator.get(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())));
}

qsizetype Collator::sortKeyInto(QStringView text, char* into, qsizetype room) const
{
    // The length covers the whole key even beyond room, which makes writeSortKey try again; it has
    // already checked for a collator.
    return ucol_getSortKey(m_collator.get(), reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                           reinterpret_cast<uint8_t*>(into), int32_t(room));
}

} // namespace platform
