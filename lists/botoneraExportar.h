#pragma once

#include "lists/frmFiltrarProyectos.h"
#include "lists/salidasListados.h"

// The export tool bar of both list windows: what each button does for the list type. The project
// listings go through the date filter (frmFiltrarProyectos), which then makes them with the
// outputs of salidasListados.
namespace salidasListados {

// The listing buttons of the export tool bar for the list type: the project filter for the project
// list (which copies the spreadsheet's template once confirmed), the listings of the people lists.
// The spreadsheet is filled with the rows of the list type. origen is the kind of list window
// lista is, for the filter to write into.
void tlb_BotoneraExportar_ButtonClick(const VentanaLista& lista, OrigenFiltro origen, BotonExportar boton,
                                      TipoLista tipoLista, const FiltroListado& filtro);

// The spreadsheet of a listing of the list type; for the projects the filter copies the template
// once confirmed.
void exportarListadoExcel(const VentanaLista& lista, OrigenFiltro origen, TipoListado tipo, TipoLista tipoLista);

} // namespace salidasListados
