#pragma once

#include <QMetaType>

// The field of a window that asks the pick list for a record: one value per asking field. A
// numbered field carries its number in the request's indice (architect 1 to 4 of the settings, use
// row 1 to 6 of form A3). The pick list derives from it how it shows its rows and where a record
// created from it goes; a record window opened from the pick list receives it in its contract.
enum class OrigenSeleccion {
    // The project window.
    ProyectoCliente,
    ProyectoArquitecto,
    ProyectoAutor,
    ProyectoAparejador,
    ProyectoConstructor,
    ProyectoCoordinador,
    // The settings window.
    ConfiguracionArquitecto,
    ConfiguracionSociedad,
    // The impreso windows.
    ImpresoA1Proyecto,
    ImpresoB2Proyecto,
    ImpresoA2Proyecto,
    ImpresoA3Proyecto,
    ImpresoA3Uso,
    ImpresoA4Proyecto,
    ImpresoA5Proyecto,
    ImpresoB1B3B4Proyecto,
    ImpresoB1B3B4Emisor,
    ImpresoB4Perceptor,
    ImpresoB4Pagador,
    ImpresoB4PropioPerceptor,
    ImpresoB4PropioPagador,
    ImpresoCertificadoArquitecto,
    ImpresoCSSProyecto,
    ImpresoFinObraProyecto,
    ImpresoComunicadoProyecto,
    ImpresoComunicadoDirectorObra,
    ImpresoComunicadoDirectorEjecucion,
    ImpresoComunicadoCoordinador,
};
Q_DECLARE_METATYPE(OrigenSeleccion)

namespace origenSeleccion {

// The project's authors, technical architects and contractors: the field takes several people,
// so the list shows a check box on every row and hands back the ticked ones.
constexpr bool marcaVarias(OrigenSeleccion origen)
{
    return origen == OrigenSeleccion::ProyectoAutor || origen == OrigenSeleccion::ProyectoAparejador
        || origen == OrigenSeleccion::ProyectoConstructor;
}

// The project's authors: a record created from the list joins the open list, ticked, instead of
// going to the asking window, and the list stays open.
constexpr bool recibeAltasEnLaLista(OrigenSeleccion origen)
{
    return origen == OrigenSeleccion::ProyectoAutor;
}

} // namespace origenSeleccion
