/*
 * Builds the restore window in code and drives a restoration from it. The user picks a backup file
 * and one of three scopes; the restore handler then checks the copy, closes the session's database
 * connection and only then replaces files. The position of the chosen radio button is itself the
 * scope handed to the backup functions, so the order of the labels matters. Errors thrown by the
 * platform layer are caught in the handlers that touch the configuration or the files, and
 * reported there.
 */
#include "shell/frmRestaurarCopiaSeguridad.h"

#include "base/comprobaciones.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "resources/imagenes.h"
#include "shell/copiaSeguridad.h"
#include "shell/frmCopiaSeguridad.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves as the widget's objectName and as the form name in error reports. The menu opens this
// window under the same text, which is how an instance already open is found again.
const QString Formulario = QStringLiteral("frmRestaurarCopiaSeguridad");

// Adds the form's name to the report, so that handlers pass just their own procedure name. That
// name is read as Latin-1.
void registrar(const platform::Error& error, const char* nombre, bool mostrar)
{
    procedimiento::registrar(error, Formulario, QString::fromLatin1(nombre), mostrar);
}

} // namespace

// The widgets must exist before Form_Load, which dereferences the radio buttons. The session is
// kept by reference and has to outlive the window.
frmRestaurarCopiaSeguridad::frmRestaurarCopiaSeguridad(Sesion& sesion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
{
    construirVentana();
    Form_Load();
}

frmRestaurarCopiaSeguridad::~frmRestaurarCopiaSeguridad() = default;

void frmRestaurarCopiaSeguridad::construirVentana()
{
    setObjectName(Formulario);
    setWindowTitle(QStringLiteral("Restaurar copia de seguridad"));
    setWindowIcon(QIcon(imagenes::iconoPrograma));

    // Every widget gets a parent here, so Qt deletes them with the window and the member pointers
    // own nothing.
    fra_2 = new QGroupBox(QStringLiteral("Aviso"), this);
    fra_2->setObjectName(QStringLiteral("fra_2"));
    auto* avisos = new QVBoxLayout(fra_2);
    const QString textos[] = {
        QStringLiteral("Utilice esta opción sólo si la base de datos que esté empleando se ha dañado o bien haya "
                       "perdido algún dato."),
        QStringLiteral("La base de datos que se esté empleando será reemplazada por la copia de seguridad que se vaya "
                       "a restaurar. Lo mismo ocurrirá con el fichero Inicio.ini en caso de que también lo vaya a "
                       "restaurar."),
        QStringLiteral("Antes de restaurar una copia de seguridad se recomienda que haga una copia de seguridad de la "
                       "base de datos actual."),
    };
    // The loop runs over the label array and indexes textos unchecked: a further label needs its
    // text as well.
    for (std::size_t i = 0; i < lbl_Titulo.size(); ++i) {
        lbl_Titulo.at(i) = new QLabel(textos[i], fra_2);
        lbl_Titulo.at(i)->setObjectName(QStringLiteral("lbl_Titulo_%1").arg(i));
        lbl_Titulo.at(i)->setWordWrap(true);
        avisos->addWidget(lbl_Titulo.at(i));
    }
    cmd_HacerCopia = new QPushButton(QStringLiteral("&Hacer copia"), fra_2);
    cmd_HacerCopia->setObjectName(QStringLiteral("cmd_HacerCopia"));
    avisos->addWidget(cmd_HacerCopia, 0, Qt::AlignRight);

    Frame1 = new QGroupBox(QStringLiteral("Indique qué elementos desea restaurar"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* opciones = new QHBoxLayout(Frame1);
    // The order is a contract: the index of the checked button is cast to
    // copiaSeguridad::Elementos, so 0 restores both, 1 the database only and 2 the configuration
    // file only.
    const QString rotulos[] = {QStringLiteral("BD y fichero de inicio"), QStringLiteral("Sólo BD"),
                               QStringLiteral("Sólo fichero de inicio")};
    for (std::size_t i = 0; i < opt_Restaurar.size(); ++i) {
        // Sharing Frame1 as parent makes the buttons exclusive: checking one unchecks the others.
        opt_Restaurar.at(i) = new QRadioButton(rotulos[i], Frame1);
        opt_Restaurar.at(i)->setObjectName(QStringLiteral("opt_Restaurar_%1").arg(i));
        opciones->addWidget(opt_Restaurar.at(i));
    }

    fra_3 = new QGroupBox(QStringLiteral("Ubicación de la copia de seguridad"), this);
    fra_3->setObjectName(QStringLiteral("fra_3"));
    txt_NombreCopia = new QLineEdit(fra_3);
    txt_NombreCopia->setObjectName(QStringLiteral("txt_NombreCopia"));
    cmd_Buscar = new QPushButton(QStringLiteral("&Buscar copia"), fra_3);
    cmd_Buscar->setObjectName(QStringLiteral("cmd_Buscar"));
    auto* ubicacion = new QHBoxLayout(fra_3);
    ubicacion->addWidget(txt_NombreCopia, 1);
    ubicacion->addWidget(cmd_Buscar);

    cmd_RestaurarCopia = new QPushButton(QStringLiteral("&Restaurar"), this);
    cmd_RestaurarCopia->setObjectName(QStringLiteral("cmd_RestaurarCopia"));
    cmd_Salir = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Salir->setObjectName(QStringLiteral("cmd_Salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_RestaurarCopia);
    botones->addWidget(cmd_Salir);

    // The main layout has to be filled before the frame is fixed, because the height at 560 pixels
    // depends on how the word-wrapped labels break.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_2);
    principal->addWidget(Frame1);
    principal->addWidget(fra_3);
    principal->addLayout(botones);
    // A fixed window without a maximise button, as high as its texts need at its width.
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar,
                              QSize(560, std::max(heightForWidth(560), sizeHint().height())));

    connect(cmd_Buscar, &QPushButton::clicked, this, &frmRestaurarCopiaSeguridad::cmd_Buscar_Click);
    connect(cmd_RestaurarCopia, &QPushButton::clicked, this, &frmRestaurarCopiaSeguridad::cmd_RestaurarCopia_Click);
    connect(cmd_HacerCopia, &QPushButton::clicked, this, &frmRestaurarCopiaSeguridad::cmd_HacerCopia_Click);
    connect(cmd_Salir, &QPushButton::clicked, this, &frmRestaurarCopiaSeguridad::cmd_Salir_Click);
}

// Preselects the database alone (index 1), so a scope is chosen from the start.
void frmRestaurarCopiaSeguridad::Form_Load()
{
    opt_Restaurar.at(1)->setChecked(true);
}

void frmRestaurarCopiaSeguridad::cmd_Buscar_Click()
{
    try {
        // The dialog starts in the backup folder kept in the configuration; reading that setting
        // lies inside the try as well.
        const QString copia = platform::ui::dialogs().openFileName(
            this, QStringLiteral("Seleccione la copia de seguridad que desee restaurar"),
            m_sesion.ini().leer(copiaSeguridad::claveCarpetaCopias), QStringLiteral("Copia de seguridad (*.mee)"));
        // Cancelling leaves the previous choice as it was.
        if (copia.isEmpty())
            return;
        txt_NombreCopia->setText(copia);
        cmd_RestaurarCopia->setFocus();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Buscar_Click", true);
    }
}

// Runs from the cheapest check to the replacement: an early return leaves both the files and the
// connection as they were.
void frmRestaurarCopiaSeguridad::cmd_RestaurarCopia_Click()
{
    try {
        // The path may have been typed instead of picked with the dialog, so the file is not known
        // to exist yet; comprobarCopia looks at it below.
        const QString copia = txt_NombreCopia->text();
        if (copia.isEmpty()) {
            modFunciones::aviso(QStringLiteral("Debe seleccionar la copia de seguridad a restaurar"), this);
            cmd_Buscar->setFocus();
            return;
        }
        // Without a database folder in the configuration the click ends here silently.
        if (m_sesion.ini().leer(modFunciones::claveIni::ruta).isEmpty())
            return;
        // Stops at the checked button or at the last one, which needs no test. With the second
        // checked, 0 is passed over and 1 is kept; with none checked the result would be 2.
        std::size_t opcion = 0;
        while (opcion + 1 < opt_Restaurar.size() && !opt_Restaurar.at(opcion)->isChecked())
            ++opcion;
        const auto elementos = static_cast<copiaSeguridad::Elementos>(opcion);
        // Nothing is touched unless everything needed is in place.
        const QString baseDatos = m_sesion.ficheroBaseDatos();
        // Read once, so that the check and the restoration work with the same mark and the same
        // database path.
        const QString marcaPropia = m_sesion.marcaDePresencia();
        // A result holds the text of what prevents the restoration; an empty one lets it go on.
        if (const auto problema = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos, marcaPropia)) {
            modFunciones::aviso(*problema, this);
            return;
        }
        // The connection is closed only after the check has passed, and before the database file
        // under it is replaced.
        if (m_sesion.conexion().isOpen())
            m_sesion.conexion().close();
        // The database in use since start-up is replaced; a restored "inicio.ini" naming another
        // folder takes effect at the next start.
        const QString sustituida
            = copiaSeguridad::restaurarCopia(copia, elementos, baseDatos, m_sesion.ini().ruta(), {}, marcaPropia);
        // Reached only when restaurarCopia did not throw; what it returned about the replaced
        // database is turned into the end of the message.
        procedimiento::informacion(QStringLiteral("Copia de seguridad restaurada correctamente")
                                       + copiaSeguridad::avisoSustituida(sustituida),
                                   this);
    } catch (const platform::Error& error) {
        // Errors from the check, the closing and the restoration all end here, with a notice of
        // its own for a restoration that finds the database busy.
        copiaSeguridad::informarFallo(error, Formulario, QStringLiteral("cmd_RestaurarCopia_Click"),
                                      copiaSeguridad::AvisoRestauracionOcupada, this);
    }
}

void frmRestaurarCopiaSeguridad::cmd_HacerCopia_Click()
{
    // The manager is looked up before closing, since a child window is deleted when it closes.
    // After cerrar only this local is used, no member.
    GestorVentanas* gestor = GestorVentanas::de(this);
    cerrar();
    if (gestor)
        frmCopiaSeguridad::abrir(*gestor);
}

void frmRestaurarCopiaSeguridad::cmd_Salir_Click()
{
    cerrar();
}

// The one way out shared by the cancel button and the jump to the backup window.
void frmRestaurarCopiaSeguridad::cerrar()
{
    procedimiento::cerrarVentana(this);
}
