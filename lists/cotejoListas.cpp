#include "lists/cotejoListas.h"

#include <QLocale>
#include <QtDebug>

#include <unicode/ucol.h>

void CotejoListas::Cerrar::operator()(UCollator* cotejo) const
{
    ucol_close(cotejo);
}

// Set up as QCollator sets up a Spanish, case-insensitive, non-numeric collator, so that its keys
// are the bytes QCollator::sortKey gives: normalisation on, secondary strength, punctuation not
// ignored.
CotejoListas::CotejoListas()
{
    UErrorCode estado = U_ZERO_ERROR;
    const QByteArray nombre = QLocale(QLocale::Spanish, QLocale::Spain).name().toLatin1();
    std::unique_ptr<UCollator, Cerrar> cotejo(ucol_open(nombre.constData(), &estado));
    if (U_FAILURE(estado)) {
        qWarning("No se ha podido crear el cotejo de las listas: %d", int(estado));
        return;
    }
    ucol_setAttribute(cotejo.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
    ucol_setAttribute(cotejo.get(), UCOL_STRENGTH, UCOL_SECONDARY, &estado);
    ucol_setAttribute(cotejo.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &estado);
    ucol_setAttribute(cotejo.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
    if (U_FAILURE(estado)) {
        qWarning("No se ha podido preparar el cotejo de las listas: %d", int(estado));
        return;
    }
    m_cotejo = std::move(cotejo);
}

CotejoListas::~CotejoListas() = default;

int CotejoListas::comparar(QStringView a, QStringView b) const
{
    if (!m_cotejo)
        return 0;
    return int(ucol_strcoll(m_cotejo.get(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())));
}

void CotejoListas::anadirClave(QStringView texto, ZonaContigua<char>& claves) const
{
    if (!m_cotejo)
        return;
    // Room for the usual key; a longer one is written again into the room it asks for.
    const qsizetype antes = claves.numero();
    qsizetype sitio = 16 + 2 * qsizetype(texto.size());
    for (;;) {
        auto* destino = reinterpret_cast<uint8_t*>(claves.anadirSinValor(sitio));
        const int32_t longitud = ucol_getSortKey(m_cotejo.get(), reinterpret_cast<const UChar*>(texto.utf16()),
                                                 int32_t(texto.size()), destino, int32_t(sitio));
        claves.redimensionar(antes);
        if (longitud <= sitio) {
            claves.anadirSinValor(longitud);
            return;
        }
        sitio = longitud;
    }
}
