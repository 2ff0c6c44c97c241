/*
 * Builds the updater's dialog in code and connects its three buttons to the folder chooser, the
 * update and closing. The text of lbl_RutaInstalacion is the only record of the chosen folder: it
 * starts as the default, cmd_Cambiar_Click overwrites it and cmd_Actualizar_Click reads it back.
 * The update runs synchronously inside that click, reports through mostrarProgreso and returns the
 * message shown at the end.
 */
#include "updater/frmPrincipal.h"

#include "platform/ui/dialogservice.h"
#include "updater/modActualizacion.h"
#include "updater/modManifiesto.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The parent owns the control, so nothing here deletes it. lugar is relative to that parent:
// cmd_Cambiar at (8, 96) inside fra_1, itself at (8, 8), lands at (16, 104) in the window.
template<typename Control> Control* crear(QWidget* padre, const QString& nombre, const QRect& lugar)
{
    auto* control = new Control(padre);
    control->setObjectName(nombre);
    control->setGeometry(lugar);
    return control;
}

// Changes a copy of the label's own palette, so the roles other than WindowText keep their
// colours.
void colorearTexto(QLabel* etiqueta, const QColor& color)
{
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(paleta);
}

} // namespace

frmPrincipal::frmPrincipal(const QString& carpetaActualizador, QWidget* parent)
    : QDialog(parent)
    , m_carpetaActualizador(carpetaActualizador)
{
    // Needs m_carpetaActualizador already set, since the caption is read from the manifest in that
    // folder.
    construirVentana();
}

frmPrincipal::~frmPrincipal() = default;

void frmPrincipal::construirVentana()
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // The caption names the version the update set installs, when its manifest names one.
    const auto version = modManifiesto::version(m_carpetaActualizador);
    setWindowTitle(QStringLiteral("Actualización 2008 - PLANORA BRENIX /")
                   + (version ? QStringLiteral(" versión ") + *version : QString()));
    // CustomizeWindowHint drops the default title bar hints, so each one wanted has to be listed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    setFont(letra);
    // Leaves a 7-pixel margin at the right and bottom: cmd_Salir ends at 296 + 81 = 377 and 136 +
    // 25 = 161.
    setFixedSize(384, 168);

    fra_1 = crear<QGroupBox>(this, QStringLiteral("fra_1"), {8, 8, 369, 121});

    lbl_Titulo = crear<QLabel>(fra_1, QStringLiteral("lbl_Titulo"), {8, 16, 353, 33});
    lbl_Titulo->setText(QStringLiteral("Indique la ruta donde tiene instalado PlanoraBrenix 2005 (se muestra la ruta "
                                       "de instalación por defecto del programa)"));
    lbl_Titulo->setWordWrap(true);
    QFont negrita = letra;
    negrita.setBold(true);
    lbl_Titulo->setFont(negrita);
    colorearTexto(lbl_Titulo, QColor(128, 0, 0));

    lbl_RutaInstalacion = crear<QLabel>(fra_1, QStringLiteral("lbl_RutaInstalacion"), {8, 56, 345, 33});
    // The default ends in a slash and a chosen folder may not; Ejecucion cleans the path, so both
    // forms work.
    lbl_RutaInstalacion->setText(modActualizacion::carpetaInstalacionPorDefecto());
    lbl_RutaInstalacion->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbl_RutaInstalacion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_RutaInstalacion->setWordWrap(true);
    // A label does not fill its background by default, so the Window colour set below would not
    // show without this.
    lbl_RutaInstalacion->setAutoFillBackground(true);
    QPalette paleta = lbl_RutaInstalacion->palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Text));
    lbl_RutaInstalacion->setPalette(paleta);

    cmd_Cambiar = crear<QPushButton>(fra_1, QStringLiteral("cmd_Cambiar"), {8, 96, 81, 17});
    cmd_Cambiar->setText(QStringLiteral("&Cambiar"));

    lbl_Mensaje = crear<QLabel>(fra_1, QStringLiteral("lbl_Mensaje"), {112, 96, 249, 17});
    colorearTexto(lbl_Mensaje, QColor(0, 0, 255));

    cmd_Actualizar = crear<QPushButton>(this, QStringLiteral("cmd_Actualizar"), {200, 136, 81, 25});
    cmd_Actualizar->setText(QStringLiteral("&Actualizar"));
    cmd_Salir = crear<QPushButton>(this, QStringLiteral("cmd_Salir"), {296, 136, 81, 25});
    cmd_Salir->setText(QStringLiteral("&Salir"));

    // Tab goes from Actualizar to Salir to Cambiar; creation order would put Cambiar first.
    setTabOrder(cmd_Actualizar, cmd_Salir);
    setTabOrder(cmd_Salir, cmd_Cambiar);
    cmd_Actualizar->setFocus();

    connect(cmd_Actualizar, &QPushButton::clicked, this, &frmPrincipal::cmd_Actualizar_Click);
    connect(cmd_Cambiar, &QPushButton::clicked, this, &frmPrincipal::cmd_Cambiar_Click);
    connect(cmd_Salir, &QPushButton::clicked, this, &frmPrincipal::cmd_Salir_Click);

    // On an available area of 1920 x 1040 at the origin the centres are (959, 519) and (191, 83),
    // so the window goes to (768, 436).
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
}

QString frmPrincipal::BrowseForFolder(QWidget* propietario, const QString& titulo)
{
    return platform::ui::dialogs().chooseFolder(propietario, titulo);
}

void frmPrincipal::cmd_Cambiar_Click()
{
    const QString carpeta
        = BrowseForFolder(this, QStringLiteral("Seleccione la ruta en la que está instalado el programa"));
    // Cancelling gives empty text, which must not replace the folder the update will read.
    if (!carpeta.isEmpty())
        lbl_RutaInstalacion->setText(carpeta);
}

void frmPrincipal::cmd_Actualizar_Click()
{
    platform::ui::message(QStringLiteral("Por favor, compruebe que el programa PlanoraBrenix está cerrado antes de "
                                         "actualizarlo.\nSi está abierto, ciérrelo pues en caso contrario no se "
                                         "actualizará"),
                          platform::ui::Buttons::Ok, platform::ui::Icon::Information, QStringLiteral("Información"),
                          platform::ui::Button::None, this);
    // Ejecucion keeps only a reference to this callback, which is enough while the run ends before
    // actualizar returns; a deferred run would outlive it.
    const auto resultado = modActualizacion::actualizar(lbl_RutaInstalacion->text(), m_carpetaActualizador,
                                                        [this](const QString& texto) { mostrarProgreso(texto); });
    platform::ui::dialogs().message(this, resultado.mensaje);
}

void frmPrincipal::cmd_Salir_Click()
{
    close();
}

// The run holds the user-interface thread, so the label is painted at once instead of waiting for
// an event loop that would also let the user's clicks in.
void frmPrincipal::mostrarProgreso(const QString& texto)
{
    // Empty text clears the line, as actualizar does after a successful run or an error.
    lbl_Mensaje->setText(texto);
    lbl_Mensaje->repaint();
}
