#include "lists/aperturaVentanas.h"

#include "shell/frmMenu.h"
#include "shell/procedimiento.h"

#include <QHash>
#include <QWidget>

namespace aperturaVentanas {

namespace {

QString llave(const QString& tipoLista, const QString& tipoImpreso)
{
    return tipoLista + u'|' + tipoImpreso;
}

VentanaDeLista registro(const char* nombre, const char* singular)
{
    const QString texto = QString::fromUtf8(singular);
    return {QString::fromUtf8(nombre), false, QStringLiteral("Nuevo ") + texto, QStringLiteral("Modificar ") + texto};
}

VentanaDeLista impreso(const char* nombre, const char* alta, const char* modificar)
{
    return {QString::fromUtf8(nombre), true, QStringLiteral("Nuevo impreso '%1'").arg(QString::fromUtf8(alta)),
            QStringLiteral("Modificar impreso '%1'").arg(QString::fromUtf8(modificar))};
}

VentanaDeLista impreso(const char* nombre, const char* categoria)
{
    return impreso(nombre, categoria, categoria);
}

// Lists whose sub-type does not choose the window are stored under an empty one.
const QHash<QString, VentanaDeLista>& ventanas()
{
    static const QHash<QString, VentanaDeLista> tabla = [] {
        QHash<QString, VentanaDeLista> t;
        t.insert(llave(QStringLiteral("PROYECTOS_A"), {}), registro("frmProyecto", "proyecto"));
        t.insert(llave(QStringLiteral("ARQUITECTOS"), {}), registro("frmArquitecto", "arquitecto"));
        t.insert(llave(QStringLiteral("APAREJADORES"), {}), registro("frmAparejador", "arquitecto técnico"));
        t.insert(llave(QStringLiteral("CONTRATISTAS"), {}), registro("frmContratista", "contratista"));
        t.insert(llave(QStringLiteral("CLIENTES"), {}), registro("frmCliente", "cliente"));
        t.insert(llave(QStringLiteral("DATOSA1B2"), QStringLiteral("A1")),
                 impreso("frmDatosImpreso_A1", "Comunicación de encargo profesional"));
        t.insert(llave(QStringLiteral("DATOSA1B2"), QStringLiteral("B2")),
                 impreso("frmDatosImpreso_B2", "Compromiso de aportar licencia municipal de obras"));
        t.insert(llave(QStringLiteral("DATOSA2"), {}), impreso("frmDatosImpreso_A2", "Presentación de documentos"));
        t.insert(llave(QStringLiteral("DATOSA3"), {}), impreso("frmDatosImpreso_A3", "Costes de referencia"));
        t.insert(llave(QStringLiteral("DATOSA4A5"), QStringLiteral("A4")),
                 impreso("frmDatosImpreso_A4", "Comunicación de nombramiento de dirección de obra"));
        t.insert(llave(QStringLiteral("DATOSA4A5"), QStringLiteral("A5")),
                 impreso("frmDatosImpreso_A5", "Hoja resumen de características urbanísticas"));
        // The two captions of the coordinator appointment are worded differently.
        t.insert(llave(QStringLiteral("DATOSCOORDINADOR_SEGURIDAD_Y_SALUD"), QStringLiteral("CSS")),
                 impreso("frmDatosImpreso_CSS", "Comunicación nombramiento de coordinador de Seg. y Salud",
                         "Comunicación de nombramiento de coordinador de Seg. y Salud"));
        VentanaDeLista facturas = impreso("frmDatosImpreso_B1_B3_B4", "Factura de honorarios profesionales");
        facturas.recibeTipoImpreso = true;
        t.insert(llave(QStringLiteral("DATOSB1B3B4"), QStringLiteral("B1")), facturas);
        VentanaDeLista retenciones = impreso("frmDatosImpreso_B1_B3_B4", "Retención a cuenta del I.R.P.F.");
        retenciones.recibeTipoImpreso = true;
        t.insert(llave(QStringLiteral("DATOSB1B3B4"), QStringLiteral("B3")), retenciones);
        t.insert(llave(QStringLiteral("DATOSB4"), QStringLiteral("B4_A")),
                 impreso("frmDatosImpreso_B4", "Certificado de retenciones a cuenta del I.R.P.F. (ajeno)"));
        t.insert(llave(QStringLiteral("DATOSB4"), QStringLiteral("B4_P")),
                 impreso("frmDatosImpreso_B4_Propio", "Certificado de retenciones a cuenta del I.R.P.F. (propio)"));
        t.insert(llave(QStringLiteral("DATOSFINOBRA"), {}),
                 impreso("frmDatosImpreso_CertificadoFinObra", "Certificado Fin de obra"));
        t.insert(llave(QStringLiteral("DATOSCERTIFICADO"), {}),
                 {QStringLiteral("frmDatosImpreso_Certificado"), true, QStringLiteral("Nuevo certificado"),
                  QStringLiteral("Modificar certificado")});
        t.insert(llave(QStringLiteral("DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR"), {}),
                 impreso("frmDatosImpreso_ComunicadoDireccionCoordinador", "Comunicado Dirección y Coordinador",
                         "Comunicado dirección y coordinador"));
        return t;
    }();
    return tabla;
}

} // namespace

std::optional<VentanaDeLista> ventanaDeLista(const QString& tipoLista, const QString& tipoImpreso)
{
    const auto& tabla = ventanas();
    auto encontrada = tabla.constFind(llave(tipoLista, tipoImpreso));
    // The shared history tables choose their window by the sub-type; no other list does.
    static const QStringList porSubtipo = {QStringLiteral("DATOSA1B2"), QStringLiteral("DATOSA4A5"),
                                           QStringLiteral("DATOSCOORDINADOR_SEGURIDAD_Y_SALUD"),
                                           QStringLiteral("DATOSB1B3B4"), QStringLiteral("DATOSB4")};
    if (encontrada == tabla.cend() && !porSubtipo.contains(tipoLista))
        encontrada = tabla.constFind(llave(tipoLista, {}));
    if (encontrada == tabla.cend())
        return std::nullopt;
    return *encontrada;
}

QWidget* abrir(const QWidget* desde, const QString& nombre, const ContratoEditor& contrato, const QString& titulo,
               const std::function<void(QWidget&)>& preparar)
{
    frmMenu* menu = frmMenu::de(desde);
    if (!menu || !registroVentanas::existe(nombre))
        return nullptr;
    GestorVentanas& gestor = menu->gestorVentanas();
    if (!procedimiento::cerrarVentana(gestor.buscar(nombre)))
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
    gestor.mostrar(std::move(ventana));
    return abierta;
}

} // namespace aperturaVentanas
