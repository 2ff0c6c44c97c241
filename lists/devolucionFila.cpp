/*
 * Reads one list row by column name: each typed reader goes through valor, which turns the name
 * into a position, and yields no value when the cell holds another type.
 */
#include "lists/devolucionFila.h"

#include "lists/consultaListas.h"

qint32 CamposFila::codigo() const
{
    return codigoDeRegistro(m_fila);
}

ValorLista CamposFila::valor(const QString& columna) const
{
    return m_fila.valor(consultaListas::posicionDe(m_columnas, columna));
}

std::optional<QDate> CamposFila::fecha(const QString& columna) const
{
    const ValorLista leido = valor(columna);
    const QDate* fecha = std::get_if<QDate>(&leido);
    return fecha ? std::optional<QDate>(*fecha) : std::nullopt;
}

std::optional<qint64> CamposFila::entero(const QString& columna) const
{
    const ValorLista leido = valor(columna);
    const qint64* numero = std::get_if<qint64>(&leido);
    return numero ? std::optional<qint64>(*numero) : std::nullopt;
}

// A double is rounded to an amount, while an integer or a text goes through Importe::guardado as a
// stored figure; Null and dates give nothing.
std::optional<Importe> CamposFila::importe(const QString& columna) const
{
    const ValorLista leido = valor(columna);
    if (const double* numero = std::get_if<double>(&leido))
        return Importe::redondear(*numero);
    if (const qint64* numero = std::get_if<qint64>(&leido))
        return Importe::guardado(QVariant(*numero));
    if (const QString* texto = std::get_if<QString>(&leido))
        return Importe::guardado(QVariant(*texto));
    return std::nullopt;
}
