#include "lists/aperturaVentanas.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "impresos/common/catalogoImpresos.h"

#include <QHash>
#include <QWidget>

namespace aperturaVentanas {

namespace {

VentanaDeLista registro(const char* nombre, const char* singular)
{
    const QString texto = QString::fromUtf8(singular);
    return {QString::fromUtf8(nombre), false, QStringLiteral("Nuevo ") + texto, QStringLiteral("Modificar ") + texto};
}

// The record lists; the impreso lists are the catalogue's.
const QHash<QString, VentanaDeLista>& registros()
{
    static const QHash<QString, VentanaDeLista> tabla = {
        {QStringLiteral("PROYECTOS_A"), registro("frmProyecto", "proyecto")},
        {QStringLiteral("ARQUITECTOS"), registro("frmArquitecto", "arquitecto")},
        {QStringLiteral("APAREJADORES"), registro("frmAparejador", "arquitecto técnico")},
        {QStringLiteral("CONTRATISTAS"), registro("frmContratista", "contratista")},
        {QStringLiteral("CLIENTES"), registro("frmCliente", "cliente")},
    };
    return tabla;
}

} // namespace

std::optional<VentanaDeLista> ventanaDeLista(const QString& tipoLista, const QString& tipoImpreso)
{
    if (const auto registro = registros().constFind(tipoLista); registro != registros().cend())
        return *registro;
    const catalogoImpresos::ImpresionDeLista hallada = catalogoImpresos::porLista(tipoLista, tipoImpreso);
    if (!hallada.impreso)
        return std::nullopt;
    const catalogoImpresos::Impresion& impresion = *hallada.impresion;
    // A window with several prints learns from its list which one it prints.
    const bool recibeTipoImpreso
        = !impresion.tipoImpreso.isEmpty() && impresion.tipoImpreso == impresion.lista.tipoImpreso;
    return VentanaDeLista {hallada.impreso->ventana, true, impresion.tituloAlta, impresion.tituloModificar,
                           recibeTipoImpreso};
}

QWidget* abrir(const QWidget* desde, const QString& nombre, const ContratoEditor& contrato, const QString& titulo,
               const std::function<void(QWidget&)>& preparar)
{
    GestorVentanas* gestor = GestorVentanas::de(desde);
    if (!gestor || !registroVentanas::existe(nombre))
        return nullptr;
    if (!procedimiento::cerrarVentana(gestor->buscar(nombre)))
        return nullptr;
    std::unique_ptr<QWidget> ventana = registroVentanas::crear(nombre);
    if (!ventana)
        return nullptr;
    ventana->setObjectName(nombre);
    if (auto* editor = dynamic_cast<VentanaEditor*>(ventana.get()))
        editor->iniciar(contrato);
    if (preparar)
        preparar(*ventana);
    ventana->setWindowTitle(titulo);
    QWidget* abierta = ventana.get();
    gestor->mostrar(std::move(ventana));
    return abierta;
}

} // namespace aperturaVentanas
