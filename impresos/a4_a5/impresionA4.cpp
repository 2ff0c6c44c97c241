/*
 * Prepares what A4 adds to its print sheets. The author list is read once and joined with the
 * form's own columns, and the sheet builder calls back to put these same values into each row.
 */
#include "impresos/a4_a5/impresionA4.h"

#include "datos/proyectos/tablasProyecto.h"
#include "people/datosProfesionales.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Row;

namespace impresionA4 {

QString autores(platform::db::Connection& conexion, qint32 pryCod)
{
    QString lista;
    for (const qint32 autor : tablasProyecto::personas(conexion, pryCod, tablasProyecto::Enlace::Autores)) {
        if (const std::optional<Row> arquitecto
            = datosProfesionales::fila(conexion, datosProfesionales::CategoriaArquitecto, autor))
            lista += datosImpreso::nombreMostrado(*arquitecto) + u", "_s;
    }
    // Each name adds a comma and a blank, so the last two characters go: "A, B, " becomes "A, B".
    // A single empty name leaves ", ", which still counts as text and is cut to nothing.
    if (!recortar(lista).isEmpty())
        lista.chop(2);
    return lista;
}

datosImpreso::Columnas columnasHoja(const ImpresoA4& impreso, const QString& autor)
{
    datosImpreso::Columnas columnas {{u"AUTOR"_s, autor}};
    columnas.append(datosA4A5::columnasImpresion(impreso));
    return columnas;
}

int escribirHojas(platform::db::Connection& conexion, const ImpresoA4& impreso, const hojasArquitectos::Aviso& aviso)
{
    const qint32 pryCod = datosImpreso::codigoRequerido(impreso.codProyecto);
    const datosImpreso::Columnas propias = columnasHoja(impreso, autores(conexion, pryCod));
    // propias is captured by reference and must outlive formulario; both last until escribirHojas
    // returns.
    const hojasArquitectos::Formulario formulario {
        u"A4"_s, [&propias](platform::db::Connection&, const Row&, FilaImpresion& fila) {
            for (const auto& [columna, valor] : propias)
                fila.escribir(columna, valor);
        }};
    return hojasArquitectos::escribirHojas(conexion, pryCod, formulario, aviso);
}

} // namespace impresionA4
