/*
 * Describes table Costes to the pick list and to the printed listing of one session. Both are
 * registered under TipoLista::Costes, and both take the table name from one constant.
 */
#include "settings/listaCostes.h"

#include "base/tipoLista.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"

using namespace Qt::StringLiterals;

namespace listaCostes {

namespace {

const QString TablaCostes = u"Costes"_s;

} // namespace

void registrar(consultaListas::Definiciones& listas, consultasListados::Listados& listados)
{
    using consultaListas::campo;
    using consultaListas::nombresColumnas;

    consultaListas::DefinicionLista lista;
    lista.tabla = TablaCostes;
    lista.columnaClave = u"CODIGO"_s;
    lista.columnas = nombresColumnas(u"CODIGO, TIPO, DESCRIPCION, CT, CC");
    // Headings pair with lista.columnas by position, so a column added or moved there needs the
    // same change here.
    lista.encabezados
        = {{u"Código"_s, 750}, {u"Tipo"_s, 3000}, {u"Descripción"_s, 3950}, {u"Ct"_s, 800}, {u"Cc"_s, 800}};
    lista.campos = {
        campo(u"Código"_s, u"CODIGO"_s, u"CODIGO"),
        campo(u"Tipo"_s, u"TIPO"_s, u"TIPO, CODIGO"),
        campo(u"Descripción"_s, u"DESCRIPCION"_s, u"DESCRIPCION, CODIGO"),
    };
    lista.ordenSinCampo = nombresColumnas(u"CODIGO, TIPO, DESCRIPCION");
    // A picked cost hands back its description and its two figures.
    lista.devolucion.coste = [](const consultaListas::CamposFila& campos) {
        return seleccion::Coste {campos.texto(u"DESCRIPCION"_s), true, campos.importe(u"CT"_s),
                                 campos.importe(u"CC"_s)};
    };
    // The definition is moved into the registry, so lista must be complete by now and not be used
    // afterwards.
    listas.registrar(TipoLista::Costes, {}, std::move(lista));

    // The statement is built only when a listing is asked for, with the columns that request
    // names.
    listados.registrar(TipoLista::Costes, [](const QStringList& columnas) {
        return consultasListados::Consulta {consultasListados::seleccion(TablaCostes, columnas), {}};
    });
}

} // namespace listaCostes
