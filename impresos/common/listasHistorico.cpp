/*
 * Builders for the list definitions of stored impresos. deHistorico sets the key, columns and
 * captions, and impreso adds the search fields, sort order and optional kind filter on top. The
 * table is left unset here: listasImpresos::registrar fills it in from the history that holds the
 * impreso.
 */
#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace listasImpresos {

using consultaListas::campo;
using consultaListas::DefinicionLista;
using consultaListas::nombresColumnas;

DefinicionLista deHistorico(QStringView columnas, QList<Columna> encabezados)
{
    DefinicionLista lista;
    lista.columnaClave = u"Clave"_s;
    lista.columnas = nombresColumnas(columnas);
    lista.encabezados = std::move(encabezados);
    lista.columnasPorValor = {u"Clave"_s};
    return lista;
}

DefinicionLista impreso(QStringView columnas, QList<Columna> encabezados, const QString& columnaFecha,
                        QStringView ordenFecha, const QString& tipoDoc)
{
    DefinicionLista lista = deHistorico(columnas, std::move(encabezados));
    lista.campos = {campo(u"Proyecto"_s, u"PRYNOM"_s, u"PRYNOM"), campo(u"Fecha"_s, columnaFecha, ordenFecha)};
    // The kind travels as a bound value. With an empty tipoDoc no condition is set, so the list
    // shows the whole table.
    if (!tipoDoc.isEmpty()) {
        lista.condicionFija = u"TIPODOC = :TipoDoc"_s;
        lista.parametrosFijos = {{u":TipoDoc"_s, tipoDoc}};
    }
    lista.ordenSinCampo = {u"PRYNOM"_s};
    return lista;
}

QList<Columna> columnasProyectoLugarFecha()
{
    // The widths add up to 9500, as they do in columnasConFechaVisado.
    return {{u"Proyecto"_s, 5000}, {u"Lugar"_s, 2800}, {u"Fecha"_s, 1700}};
}

QList<Columna> columnasConFechaVisado()
{
    return {{u"Proyecto"_s, 3500}, {u"Fecha visado"_s, 1500}, {u"Lugar"_s, 3000}, {u"Fecha"_s, 1500}};
}

} // namespace listasImpresos
