#include "shell/frmCopiaSeguridad.h"

#include "base/comprobaciones.h"
#include "base/conversiones.h"
#include "base/finPrograma.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "resources/imagenes.h"
#include "shell/copiaSeguridad.h"
#include "shell/documentos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Formulario = QStringLiteral("frmCopiaSeguridad");
// The wording when someone else has the database open.
const QString AvisoOcupada = QStringLiteral(
    "No se puede realizar la copia de seguridad pues la base de datos está siendo usada por otras personas.\r\n"
    "Espere a que se libere la base de datos e inicie de nuevo el proceso de copia de seguridad");

void registrar(const platform::Error& error, const char* nombre, bool mostrar)
{
    procedimiento::registrar(error, Formulario, QString::fromLatin1(nombre), mostrar);
}

// The name the window proposes: the day and the time, so that each backup of a day is kept apart
// from the earlier ones (the time with dots: a colon cannot be part of a file name everywhere).
QString nombrePorDefecto(const QDateTime& momento)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    return QStringLiteral("PlanoraBrenix - ") + espanol.toString(momento.date(), QLocale::LongFormat)
        + QStringLiteral(" - ") + momento.time().toString(QStringLiteral("HH.mm"));
}

QString preguntaSustituir(const QString& nombre)
{
    return QStringLiteral("Ya existe una copia de seguridad llamada '%1' en el directorio elegido.\n\n"
                          "¿Desea sustituirla por la nueva? Si responde No, la copia anterior se conserva y puede "
                          "escribir otro nombre para la nueva.")
        .arg(nombre);
}

QString preguntaSustituirIni()
{
    return QStringLiteral("Ya existe una copia de la configuración ('%1') en el directorio elegido, distinta de la "
                          "configuración actual; las copias de seguridad anteriores de ese directorio se restauran "
                          "con ella.\n\n"
                          "¿Desea sustituirla por la configuración actual? Si responde No, no se realiza la copia y la "
                          "anterior se conserva; puede elegir otro directorio para la nueva.")
        .arg(copiaSeguridad::NombreCopiaIni);
}

} // namespace

frmCopiaSeguridad::frmCopiaSeguridad(Sesion& sesion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
{
    construirVentana();
    Form_Load();
}

frmCopiaSeguridad::~frmCopiaSeguridad() = default;

frmCopiaSeguridad* frmCopiaSeguridad::abrir(GestorVentanas& gestor)
{
    return qobject_cast<frmCopiaSeguridad*>(gestor.abrirOActivar(QStringLiteral("frmCopiaSeguridad"), [&gestor] {
        return std::make_unique<frmCopiaSeguridad>(gestor.sesion());
    }));
}

void frmCopiaSeguridad::construirVentana()
{
    setObjectName(Formulario);
    setWindowTitle(QStringLiteral("Realizar copia de seguridad"));
    setWindowIcon(QIcon(imagenes::iconoPrograma));

    const auto titulo = [this](int elemento, const QString& texto) {
        auto* label = new QLabel(texto, this);
        label->setObjectName(QStringLiteral("lbl_Titulo_%1").arg(elemento));
        label->setWordWrap(true);
        lbl_Titulo.at(std::size_t(elemento)) = label;
        return label;
    };

    fra_2 = new QGroupBox(QStringLiteral("Destino de la copia de seguridad"), this);
    fra_2->setObjectName(QStringLiteral("fra_2"));
    lbl_RutaCopia = new QLabel(fra_2);
    lbl_RutaCopia->setObjectName(QStringLiteral("lbl_RutaCopia"));
    lbl_RutaCopia->setFrameShape(QFrame::StyledPanel);
    lbl_RutaCopia->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txt_NombreCopia = new QLineEdit(fra_2);
    txt_NombreCopia->setObjectName(QStringLiteral("txt_NombreCopia"));
    cmd_Cambiar = new QPushButton(QStringLiteral("C&ambiar ruta"), fra_2);
    cmd_Cambiar->setObjectName(QStringLiteral("cmd_Cambiar"));
    auto* destino = new QGridLayout(fra_2);
    destino->addWidget(titulo(2, QStringLiteral("La copia de seguridad se realizará en el siguiente directorio:")), 0,
                       0, 1, 2);
    destino->addWidget(lbl_RutaCopia, 1, 0);
    destino->addWidget(cmd_Cambiar, 1, 1);
    destino->addWidget(titulo(3, QStringLiteral("Nombre de la copia de seguridad:")), 2, 0, 1, 2);
    destino->addWidget(txt_NombreCopia, 3, 0, 1, 2);
    destino->setColumnStretch(0, 1);

    fra_3 = new QGroupBox(this);
    fra_3->setObjectName(QStringLiteral("fra_3"));
    chk_RecordarCopia = new QCheckBox(QStringLiteral("Recordármelo al salir del programa"), fra_3);
    chk_RecordarCopia->setObjectName(QStringLiteral("chk_RecordarCopia"));
    auto* recordatorio = new QVBoxLayout(fra_3);
    recordatorio->addWidget(titulo(0,
                                   QStringLiteral("Antes de salir del programa, se le puede recordar el hacer una "
                                                  "copia de seguridad. Si desea este recordatorio, marque la "
                                                  "siguiente casilla:")));
    recordatorio->addWidget(chk_RecordarCopia);

    cmd_IniciarCopia = new QPushButton(QStringLiteral("&Iniciar copia"), this);
    cmd_IniciarCopia->setObjectName(QStringLiteral("cmd_IniciarCopia"));
    cmd_Salir = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Salir->setObjectName(QStringLiteral("cmd_Salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_IniciarCopia);
    botones->addWidget(cmd_Salir);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_2);
    principal->addWidget(fra_3);
    principal->addLayout(botones);
    // A fixed window without a maximise button, as high as its texts need at its width.
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar,
                              QSize(520, std::max(heightForWidth(520), sizeHint().height())));

    connect(cmd_Cambiar, &QPushButton::clicked, this, &frmCopiaSeguridad::cmd_Cambiar_Click);
    connect(cmd_IniciarCopia, &QPushButton::clicked, this, &frmCopiaSeguridad::cmd_IniciarCopia_Click);
    connect(cmd_Salir, &QPushButton::clicked, this, &frmCopiaSeguridad::cmd_Salir_Click);
}

void frmCopiaSeguridad::Form_Load()
{
    try {
        const QString documentos = modShellBrowse::obtenerCarpetaEspecial(modShellBrowse::CarpetaDocumentos);
        // Without a documents folder, the user's own folder stands in for the system drive.
        lbl_RutaCopia->setText((documentos.isEmpty() ? QDir::homePath() : documentos) + QLatin1Char('/'));
        txt_NombreCopia->setText(nombrePorDefecto(QDateTime::currentDateTime()));
        // An empty or missing key fails the conversion: reported, and the box stays unticked.
        chk_RecordarCopia->setChecked(modFunciones::aEntero16(m_sesion.ini().leer(modFunciones::claveIni::copia)) == 1);
    } catch (const platform::Error& error) {
        registrar(error, "Form_Load", true);
    }
}

void frmCopiaSeguridad::cmd_Cambiar_Click()
{
    try {
        const QString carpeta = modFunciones::cambiarRuta(this, 4);
        if (!carpeta.isEmpty())
            lbl_RutaCopia->setText(carpeta);
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Cambiar_Click", true);
    }
}

void frmCopiaSeguridad::cmd_IniciarCopia_Click()
{
    try {
        if (lbl_RutaCopia->text().isEmpty()) {
            modFunciones::aviso(QStringLiteral("Debe seleccionar el directorio donde realizar la copia de seguridad"),
                                this);
            cmd_Cambiar->setFocus();
            return;
        }
        const QString nombre = txt_NombreCopia->text().trimmed();
        if (nombre.isEmpty()) {
            modFunciones::aviso(QStringLiteral("Debe proporcionar un nombre para la copia de seguridad"), this);
            txt_NombreCopia->setFocus();
            return;
        }
        if (m_sesion.ini().leer(modFunciones::claveIni::ruta).isEmpty())
            return;
        // An earlier backup may be the only one of its day: it is replaced only when the user says so.
        if (QFileInfo(copiaSeguridad::ficheroCopia(lbl_RutaCopia->text(), nombre)).exists()
            && !procedimiento::pregunta(preguntaSustituir(nombre + copiaSeguridad::ExtensionCopia), this)) {
            txt_NombreCopia->setFocus();
            txt_NombreCopia->selectAll();
            return;
        }
        // So is the configuration copy beside it, which every backup of the folder shares.
        if (copiaSeguridad::sustituiriaCopiaIni(m_sesion.ini().ruta(), lbl_RutaCopia->text())
            && !procedimiento::pregunta(preguntaSustituirIni(), this)) {
            cmd_Cambiar->setFocus();
            return;
        }
        // The restore's picker opens where the backups are. Noted before the copy, so that the
        // configuration copied with it is the one the next backup into that folder compares with.
        m_sesion.ini().escribir(copiaSeguridad::claveCarpetaCopias, lbl_RutaCopia->text());
        // The shared connection would keep the exclusive test from succeeding; the next
        // procedure that needs it opens it again.
        if (m_sesion.conexion().isOpen())
            m_sesion.conexion().close();
        // The database in use since start-up is the one tested and copied, even after the
        // settings have named another folder for the next start.
        copiaSeguridad::realizarCopia(m_sesion.ficheroBaseDatos(), m_sesion.ini().ruta(), lbl_RutaCopia->text(),
                                      nombre);
        procedimiento::informacion(
            QStringLiteral("Copia de seguridad realizada correctamente en: ") + lbl_RutaCopia->text(), this);
    } catch (const platform::Error& error) {
        copiaSeguridad::informarFallo(error, Formulario, QStringLiteral("cmd_IniciarCopia_Click"), AvisoOcupada, this);
    }
}

void frmCopiaSeguridad::cmd_Salir_Click()
{
    procedimiento::cerrarVentana(this);
}

void frmCopiaSeguridad::closeEvent(QCloseEvent* evento)
{
    Form_Unload();
    evento->accept();
}

void frmCopiaSeguridad::Form_Unload()
{
    try {
        const QString valor = chk_RecordarCopia->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        if (!m_sesion.ini().escribir(modFunciones::claveIni::copia, valor))
            throw platform::Error(
                platform::errors::PathFileAccess,
                QStringLiteral("Error de acceso a la ruta o el archivo '%1'.").arg(m_sesion.ini().ruta()));
    } catch (const platform::Error& error) {
        registrar(error, "Form_Unload", true);
    }
    if (SalirAlTerminar)
        modFunciones::terminarPrograma();
}
