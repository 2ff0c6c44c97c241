#include "tests/lists/ventanasFalsas.h"

#include "lists/modeloLista.h"
#include "platform/ui/maskeddateedit.h"
#include "shell/frmMenu.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ventanasFalsas {

namespace {

QStringList numerados(const QString& prefijo, int desde, int hasta)
{
    QStringList nombres;
    for (int i = desde; i <= hasta; ++i)
        nombres.append(prefijo + QString::number(i));
    return nombres;
}

const QStringList Proyecto = {QStringLiteral("txt_Proyecto"), QStringLiteral("txt_CodProyecto")};

} // namespace

QStringList controlesDe(const QString& nombre)
{
    if (nombre == QLatin1String("frmProyecto"))
        return {"lvw_Arquitectos",      "lvw_CodigosArquitectos",
                "txt_AutorProyecto",    "lbl_CodCliente",
                "lbl_NIFCliente",       "txt_Cliente",
                "lbl_CodRepresentante", "lbl_NIFRepresentante",
                "txt_Representante",    "txt_RepresentacionOstentada",
                "lbl_ClaveAparejador",  "lbl_CodAparejador",
                "txt_Aparejador",       "lbl_CodConstructor",
                "txt_Constructor",      "lbl_CodCoordinadorSyS",
                "txt_CoordinadorSyS"};
    if (nombre == QLatin1String("frmConfiguracion"))
        return numerados("txt_CodArq_", 1, 4) + numerados("txt_Arquitecto_", 1, 4)
            + numerados("txt_NumColegiado_", 1, 4)
            + QStringList {"txt_CodSoc",   "txt_Sociedad",     "txt_NumRegistro", "txt_Domicilio",
                           "txt_NIF",      "txt_CodigoPostal", "txt_Municipio",   "txt_Provincia",
                           "txt_Telefono", "txt_Fax",          "txt_Movil",       "txt_CorreoElectronico"};
    if (nombre == QLatin1String("frmDatosImpreso_A4") || nombre == QLatin1String("frmDatosImpreso_CSS"))
        return Proyecto + QStringList {"msk_FechaVisado"};
    if (nombre == QLatin1String("frmDatosImpreso_CertificadoFinObra"))
        return Proyecto + QStringList {"msk_FechaFinObra"};
    if (nombre == QLatin1String("frmDatosImpreso_A3"))
        return Proyecto + numerados("txt_Usos_", 0, 5) + numerados("txt_Ct_", 0, 5) + numerados("txt_Cc_", 0, 5)
            + numerados("txt_Cr_", 0, 5);
    if (nombre == QLatin1String("frmDatosImpreso_B1_B3_B4"))
        return Proyecto + QStringList {"txt_Emisor", "txt_CodEmisor"};
    if (nombre == QLatin1String("frmDatosImpreso_B4") || nombre == QLatin1String("frmDatosImpreso_B4_Propio"))
        return {"txt_Perceptor", "txt_CodPerceptor", "txt_Pagador", "txt_CodPagador", "txt_TipoPerceptor"};
    if (nombre == QLatin1String("frmDatosImpreso_Certificado"))
        return {"txt_NomArq", "txt_CodArq"};
    if (nombre == QLatin1String("frmDatosImpreso_ComunicadoDireccionCoordinador"))
        return Proyecto + QStringList {"lvw_DirectorObra", "lvw_DirectorEjecucion", "lvw_CoordinadorSS"};
    return Proyecto;
}

QWidget* abrir(frmMenu& menu, const QString& nombre)
{
    auto ventana = std::make_unique<QWidget>();
    ventana->setObjectName(nombre);
    auto* columna = new QVBoxLayout(ventana.get());
    const QStringList controles = controlesDe(nombre);
    for (const QString& control : controles) {
        QWidget* nuevo = nullptr;
        if (control.startsWith(QLatin1String("lbl_"))) {
            nuevo = new QLabel(ventana.get());
        } else if (control.startsWith(QLatin1String("msk_"))) {
            nuevo = new platform::ui::MaskedDateEdit(ventana.get());
        } else if (control.startsWith(QLatin1String("lvw_"))) {
            auto* vista = new QTreeView(ventana.get());
            auto* modelo = new ModeloLista(vista);
            modelo->establecerColumnas({{QStringLiteral("Nombre"), 1000},
                                        {QStringLiteral("Colegiado"), 1000},
                                        {QStringLiteral("Participación"), 1000},
                                        {QStringLiteral("Autor"), 1000}});
            vista->setModel(modelo);
            nuevo = vista;
        } else {
            nuevo = new QLineEdit(ventana.get());
        }
        nuevo->setObjectName(control);
        columna->addWidget(nuevo);
    }
    QWidget* abierta = ventana.get();
    menu.gestorVentanas().mostrar(std::move(ventana));
    return abierta;
}

QString texto(const QWidget* ventana, const QString& control)
{
    if (const auto* caja = ventana->findChild<QLineEdit*>(control))
        return caja->displayText();
    if (const auto* etiqueta = ventana->findChild<QLabel*>(control))
        return etiqueta->text();
    return QStringLiteral("<no control %1>").arg(control);
}

void escribir(QWidget* ventana, const QString& control, const QString& texto)
{
    if (auto* caja = ventana->findChild<QLineEdit*>(control))
        caja->setText(texto);
    else if (auto* etiqueta = ventana->findChild<QLabel*>(control))
        etiqueta->setText(texto);
}

ModeloLista& lista(QWidget* ventana, const QString& control)
{
    return *qobject_cast<ModeloLista*>(ventana->findChild<QTreeView*>(control)->model());
}

VentanaAlta::VentanaAlta()
{
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame2"));
    auto* persona = new QRadioButton(QStringLiteral("Persona física"), marco);
    persona->setObjectName(QStringLiteral("opt_Tipo_0"));
    auto* sociedad = new QRadioButton(QStringLiteral("Sociedad"), marco);
    sociedad->setObjectName(QStringLiteral("opt_Tipo_1"));
    auto* columna = new QVBoxLayout(marco);
    columna->addWidget(persona);
    columna->addWidget(sociedad);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
}

void VentanaAlta::iniciar(const ContratoEditor& nuevo)
{
    contrato = nuevo;
    ++iniciada;
}

} // namespace ventanasFalsas
