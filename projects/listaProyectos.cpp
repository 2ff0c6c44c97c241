/*
 * Builds the definition of the projects' list and hands it over under TipoLista::Proyectos. The
 * definition is plain data (table, key, columns, search fields, orders) plus one function that
 * turns a picked row into a seleccion::Proyecto.
 */
#include "projects/listaProyectos.h"

#include "base/tipoLista.h"
#include "lists/consultaListas.h"

using namespace Qt::StringLiterals;

namespace listaProyectos {

void registrar(consultaListas::Definiciones& listas)
{
    using consultaListas::campo;
    using consultaListas::nombresColumnas;
    using consultaListas::TeclasCampo;
    using consultaListas::TipoCampo;

    consultaListas::DefinicionLista lista;
    lista.tabla = u"Proyectos_A"_s;
    lista.columnaClave = u"PryCod"_s;
    // Seven columns, matched one to one by the seven headings that follow; a column added here
    // needs its heading at the same place.
    lista.columnas = nombresColumnas(u"EXPNUM, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, EXPFFO");
    lista.encabezados
        = {{u"Nº Exp"_s, 900},     {u"Trabajo"_s, 5000},   {u"Emplazamiento"_s, 3050}, {u"Municipio"_s, 1800},
           {u"Provincia"_s, 1950}, {u"F. Visado"_s, 1500}, {u"F. Fin de obra"_s, 1500}};
    // The third argument of each field starts with the searched column and ends in the key PryCod,
    // which tells apart projects with equal values, such as two of the same municipality.
    lista.campos = {
        campo(u"Número de expediente"_s, u"EXPNUM"_s, u"EXPNUM, PryCod", TipoCampo::Texto, TeclasCampo::DigitosYGuion),
        campo(u"Trabajo"_s, u"Trabajo"_s, u"Trabajo, EXPNUM, PryCod"),
        campo(u"Municipio"_s, u"Municipio"_s, u"Municipio, EXPNUM, PryCod"),
        campo(u"Provincia"_s, u"Provincia"_s, u"Provincia, EXPNUM, PryCod"),
        campo(u"Ubicación del proyecto"_s, u"Emplazamiento"_s, u"Emplazamiento, EXPNUM, PryCod"),
        campo(u"Fecha visado"_s, u"EXPFV"_s, u"EXPFV, EXPNUM, PryCod", TipoCampo::Fecha),
        campo(u"Fecha fin de obra"_s, u"EXPFFO"_s, u"EXPFFO, EXPNUM, PryCod", TipoCampo::Fecha),
    };
    lista.ordenSinCampo = nombresColumnas(u"EXPNUM, Trabajo, PryCod");
    lista.columnasFecha = nombresColumnas(u"EXPFV, EXPFFO");
    // The dates are held as yyyy-mm-dd: their text sorts as the calendar does.
    lista.columnasPorValor = nombresColumnas(u"PryCod, EXPFV, EXPFFO");
    // A picked project hands back its code, title and dates.
    lista.devolucion.proyecto = [](const consultaListas::CamposFila& campos) {
        return seleccion::Proyecto {campos.codigo(), campos.texto(u"Trabajo"_s), true, campos.fecha(u"EXPFV"_s),
                                    campos.fecha(u"EXPFFO"_s)};
    };
    // The definition is moved away here, so it has to be complete by this point.
    listas.registrar(TipoLista::Proyectos, {}, std::move(lista));
}

} // namespace listaProyectos
