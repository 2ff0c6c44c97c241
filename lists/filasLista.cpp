/*
 * Converts list cells to text and moves whole rows in and out of the packed storage. Cell 0 of a
 * stored row is the record key, so column c of the list lives in cell c + 1. Methods that take a
 * position map it to a stored row first, whereas filaAlmacenada already takes a stored index. Both
 * agregar and insertar start a row, let escribirFila fill its cells in order and then set the
 * tick.
 */
#include "lists/filasLista.h"

#include "base/formatoNumeros.h"
#include "platform/core/error.h"

#include <limits>

namespace {

// dd/mm/yyyy, the year in four digits.
QString textoFecha(const QDate& fecha)
{
    // Each digit is cut out by division: for 7 March 2024, dia / 10 gives 0 and dia % 10 gives 7,
    // ending in 07/03/2024. An invalid date leaves the parts at 0 and reads 00/00/0000.
    int anio = 0;
    int mes = 0;
    int dia = 0;
    fecha.getDate(&anio, &mes, &dia);
    const char16_t texto[10]
        = {char16_t(u'0' + dia / 10),         char16_t(u'0' + dia % 10),        u'/',
           char16_t(u'0' + mes / 10),         char16_t(u'0' + mes % 10),        u'/',
           char16_t(u'0' + anio / 1000 % 10), char16_t(u'0' + anio / 100 % 10), char16_t(u'0' + anio / 10 % 10),
           char16_t(u'0' + anio % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

} // namespace

QString textoDe(const ValorLista& valor)
{
    struct
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 numero) const { return QString::number(numero); }
        QString operator()(double numero) const { return formatoNumeros::texto(numero); }
        QString operator()(const QDate& fecha) const { return textoFecha(fecha); }
        QString operator()(const QString& texto) const { return texto; }
    } texto;
    return std::visit(texto, valor);
}

qint32 codigoDeRegistro(const FilaLista& fila)
{
    // The range is checked before the cast: 2147483648 does not fit in a qint32 and throws, where
    // a cast would yield a different code.
    if (!fila.codigo || *fila.codigo < std::numeric_limits<qint32>::min()
        || *fila.codigo > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: la fila no lleva el código de un registro."));
    return qint32(*fila.codigo);
}

std::optional<qint64> FilasLista::codigo(int posicion) const
{
    const ValorLista clave = m_celdas.value(posicion, 0);
    if (const qint64* numero = std::get_if<qint64>(&clave))
        return *numero;
    return std::nullopt;
}

ValorLista FilasLista::valor(int posicion, int columna) const
{
    if (columna < 0 || columna >= columnas())
        return {};
    return valorAlmacenado(almacenada(posicion), columna);
}

QString FilasLista::texto(int posicion, int columna) const
{
    if (columna < 0 || columna >= columnas())
        return {};
    // The usual cell, a text, without a variant on the way.
    const platform::table::PackedRows::Identity celda = m_celdas.identity(almacenada(posicion), columna + 1);
    if (celda.isText)
        return QString::fromUtf8(celda.text);
    return textoDe(valorAlmacenado(almacenada(posicion), columna));
}

FilaLista FilasLista::filaAlmacenada(int almacenadaEn) const
{
    FilaLista fila;
    const ValorLista clave = m_celdas.storedValue(almacenadaEn, 0);
    if (const qint64* numero = std::get_if<qint64>(&clave))
        fila.codigo = *numero;
    const int columnasFila = columnas();
    fila.valores.reserve(columnasFila);
    for (int columna = 0; columna < columnasFila; ++columna)
        fila.valores.append(valorAlmacenado(almacenadaEn, columna));
    fila.marcada = m_celdas.storedFlagged(almacenadaEn);
    return fila;
}

std::vector<FilaLista> FilasLista::todas() const
{
    std::vector<FilaLista> filas;
    filas.reserve(size_t(numero()));
    for (int i = 0; i < numero(); ++i)
        filas.push_back(fila(i));
    return filas;
}

void FilasLista::escribirFila(const FilaLista& fila)
{
    // The key cell is written even without a code; leaving it out would shift the columns one cell
    // to the left.
    if (fila.codigo)
        m_celdas.appendInteger(*fila.codigo);
    else
        m_celdas.appendNull();
    for (int columna = 0; columna < columnas(); ++columna)
        m_celdas.appendValue(fila.valor(columna));
}

void FilasLista::agregar(const FilaLista& fila)
{
    // Taken before startRow, while the row count still equals the new row's position: with 3 rows
    // it is 3.
    const int posicion = numero();
    m_celdas.startRow();
    escribirFila(fila);
    m_celdas.setFlagged(posicion, fila.marcada);
}

void FilasLista::insertar(int posicion, const FilaLista& fila)
{
    m_celdas.startRowAt(posicion);
    escribirFila(fila);
    m_celdas.setFlagged(posicion, fila.marcada);
}
