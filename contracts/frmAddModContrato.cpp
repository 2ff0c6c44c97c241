/*
 * Creates a contract document by copying a template file and inserting its row, or updates the row
 * of an existing one. The constructor builds and binds the boxes and then fills the template list;
 * the opener must next call prepararAlta or prepararModificacion, which sets the mode and shows
 * the matching accept button. Both accept handlers validate m_documento, which the boxes are bound
 * to, and write through guardadoConcurrente::sinPerderDatos. Each template entry carries an
 * OrigenPlantilla, which generarDocumento resolves into a source path and a type number.
 */
#include "contracts/frmAddModContrato.h"

#include "base/busquedas.h"
#include "base/cargaVentana.h"
#include "base/comprobaciones.h"
#include "base/gestorVentanas.h"
#include "base/guardadoConcurrente.h"
#include "base/procedimiento.h"
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "contracts/datosContratos.h"
#include "contracts/documentosContrato.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <utility>

using procedimiento::aviso;
using procedimiento::informacion;

namespace {

const QString Formulario = QStringLiteral("frmAddModContrato");
const QString SeAborta = QStringLiteral("Se aborta el proceso de creación del documento");
// Compared with the whole destination path, folder, name and extension together. The message in
// generarDocumento spells the number out, so the two change together.
constexpr int LongitudMaximaRuta = 255;

// Where the template of a new document comes from, as the template list's entry carries it: the
// one the program ships for the type, or a document of the practice marked as a template.
struct OrigenPlantilla
{
    enum class Tipo { DelPrograma, Personal };
    // The default matters: an OrigenPlantilla built with empty braces stands for the shipped
    // template, and clave is then not read.
    Tipo tipo = Tipo::DelPrograma;
    qint64 clave = 0; // the template document's row, for Personal
};

// The origin of the list's current entry; none for the entry of an edited document's template
// that the list lacked.
std::optional<OrigenPlantilla> origenElegido(const QComboBox& lista)
{
    const QVariant dato = lista.currentData();
    // An entry inserted with text only holds an invalid QVariant. Without this test value() would
    // return a default OrigenPlantilla, and the entry would pass for the program's own template.
    if (dato.metaType() != QMetaType::fromType<OrigenPlantilla>())
        return std::nullopt;
    return dato.value<OrigenPlantilla>();
}

// The template list: a drop-down list whose opening the dialog is told about first, and which can
// be locked so that its selection no longer changes.
class ComboPlantilla : public QComboBox
{
public:
    using QComboBox::QComboBox;

    std::function<void()> alDesplegar;
    // Holds back the user's input only; setCurrentIndex called from code still changes the
    // selection.
    bool bloqueada = false;

    void showPopup() override
    {
        // Called before the lock is looked at, so a locked list can still explain itself although
        // it does not open.
        if (alDesplegar)
            alDesplegar();
        if (!bloqueada)
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        // A closed combo box changes its entry on arrow keys and typed letters. The plain QWidget
        // handler leaves the key unused, so it goes on to the parent and Tab still moves the
        // focus.
        if (bloqueada)
            QWidget::keyPressEvent(evento);
        else
            QComboBox::keyPressEvent(evento);
    }
    void wheelEvent(QWheelEvent* evento) override
    {
        // Turning the wheel over a closed combo box would also change its entry.
        if (bloqueada)
            QWidget::wheelEvent(evento);
        else
            QComboBox::wheelEvent(evento);
    }
};

// The keystroke filter of the name: the underscore and the blank, and what admitirLetrasNumeros
// lets through (letters A-Z and a-z, digits, backspace). The other ways text could enter the box
// (pasting, dropping, composing accented letters) are closed, so that the name can only become a
// plain file name.
class FiltroNombre : public QObject
{
public:
    // The box is the filter's parent and deletes it, so nobody has to keep a pointer to the
    // filter.
    explicit FiltroNombre(QLineEdit* caja)
        : QObject(caja)
    {
        caja->setContextMenuPolicy(Qt::NoContextMenu);
        caja->setAcceptDrops(false);
        caja->setAttribute(Qt::WA_InputMethodEnabled, false);
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*vigilado*/, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Tested before the text, because a paste shortcut such as Shift+Insert yields no text
            // and would pass the size test below.
            if (tecla->matches(QKeySequence::Paste))
                return true;
            const QString texto = tecla->text();
            // Keys without a character of their own, such as the arrows, go through to the box.
            if (texto.size() != 1)
                return false;
            int codigo = texto.at(0).unicode();
            if (codigo == '_' || codigo == ' ')
                return false;
            // True swallows the key. A result of 0 from admitirLetrasNumeros means the character
            // is refused.
            return modFunciones::admitirLetrasNumeros(codigo, false, false) == 0;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The middle button pastes the desktop's selection.
            return static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
        default:
            return false;
        }
    }
};

} // namespace

frmAddModContrato::frmAddModContrato(Sesion& sesion, const QString& tipo, Refresco refrescarContratos, QWidget* parent)
    : QWidget(parent)
    , Tipo(tipo)
    , m_sesion(sesion)
    , m_refrescarContratos(std::move(refrescarContratos))
{
    // The contracts window looks for an open dialog under this same text before it makes another.
    setObjectName(Formulario);
    construirVentana();
    procedimiento::fijarMarco(*this);
    // Runs last because it adds entries to the list that construirVentana creates. After it m_tag
    // is still empty, and cmd_Examinar does nothing until the opener has chosen a mode.
    Form_Load();
}

frmAddModContrato::~frmAddModContrato() = default;

void frmAddModContrato::construirVentana()
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    setFont(fuente);

    fra_1 = procedimiento::nuevo<QGroupBox>(this, QStringLiteral("fra_1"));
    // The index is not the row: label 1, the location, stands in the third row of the grid, and
    // label 2, the template, in the second.
    const char* titulos[3] = {"Nombre", "Ubicación del documento", "Plantilla"};
    for (int i = 0; i < 3; ++i) {
        lbl_Titulo[i] = procedimiento::nuevo<QLabel>(fra_1, QStringLiteral("lbl_Titulo_%1").arg(i));
        lbl_Titulo[i]->setText(QString::fromUtf8(titulos[i]));
    }
    lbl_Titulo[1]->setWordWrap(true);
    lbl_Titulo[1]->setFixedWidth(56);

    txt_Nombre = procedimiento::nuevo<QLineEdit>(fra_1, QStringLiteral("txt_Nombre"));
    txt_Nombre->setFixedWidth(325);
    // cbo_Plantilla is declared as a plain QComboBox but must point to a ComboPlantilla, since
    // prepararModificacion casts it back to set the lock.
    auto* plantilla = new ComboPlantilla(fra_1);
    plantilla->setObjectName(QStringLiteral("cbo_Plantilla"));
    plantilla->alDesplegar = [this] {
        cbo_Plantilla_DropDown();
    };
    cbo_Plantilla = plantilla;
    cbo_Plantilla->setFixedWidth(327);
    txt_Directorio = procedimiento::nuevo<QPlainTextEdit>(fra_1, QStringLiteral("txt_Directorio"));
    // Read-only for typing; cmd_Examinar_Click still fills it through setPlainText. Tab leaves the
    // box instead of being taken as text.
    txt_Directorio->setReadOnly(true);
    txt_Directorio->setFocusPolicy(Qt::ClickFocus);
    txt_Directorio->setTabChangesFocus(true);
    txt_Directorio->setFixedSize(325, 43);
    QPalette gris = txt_Directorio->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Button));
    txt_Directorio->setPalette(gris);
    cmd_Examinar = procedimiento::nuevo<QPushButton>(fra_1, QStringLiteral("cmd_Examinar"));
    cmd_Examinar->setText(QStringLiteral("Examinar"));

    fra_2 = procedimiento::nuevo<QGroupBox>(fra_1, QStringLiteral("fra_2"));
    chk_EsPlantilla = procedimiento::nuevo<QCheckBox>(fra_2, QStringLiteral("chk_EsPlantilla"));
    // The caption runs over two lines, as the check box of the design wraps it in its frame.
    chk_EsPlantilla->setText(QStringLiteral(
        "Marque esta casilla si desea que este impreso le sirva\ncomo plantilla para futuros documentos"));
    auto* marcoCasilla = new QVBoxLayout(fra_2);
    marcoCasilla->addWidget(chk_EsPlantilla);
    fra_2->setMinimumWidth(329);

    auto* rejilla = new QGridLayout(fra_1);
    rejilla->addWidget(lbl_Titulo[0], 0, 0);
    rejilla->addWidget(txt_Nombre, 0, 1, Qt::AlignLeft);
    rejilla->addWidget(lbl_Titulo[2], 1, 0);
    rejilla->addWidget(cbo_Plantilla, 1, 1, Qt::AlignLeft);
    rejilla->addWidget(lbl_Titulo[1], 2, 0, Qt::AlignTop);
    rejilla->addWidget(txt_Directorio, 2, 1, Qt::AlignLeft);
    rejilla->addWidget(cmd_Examinar, 2, 2, Qt::AlignTop);
    rejilla->addWidget(fra_2, 3, 1, Qt::AlignLeft);

    QFont fuenteBotones(QStringLiteral("Arial"), 9);
    cmd_Generar = procedimiento::nuevo<QPushButton>(this, QStringLiteral("cmd_Generar"));
    cmd_Actualizar = procedimiento::nuevo<QPushButton>(this, QStringLiteral("cmd_Actualizar"));
    cmd_Cerrar = procedimiento::nuevo<QPushButton>(this, QStringLiteral("cmd_Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // The two accept buttons share caption and mnemonic, which works because only one of them is
    // visible at a time.
    for (auto [boton, texto] : {std::pair {cmd_Generar, "&Aceptar"}, std::pair {cmd_Actualizar, "&Aceptar"},
                                std::pair {cmd_Cerrar, "&Cancelar"}}) {
        boton->setText(QString::fromLatin1(texto));
        boton->setFont(fuenteBotones);
        boton->setFixedSize(81, 25);
        botones->addWidget(boton);
    }
    // Both "&Aceptar" buttons stand in the same place; the opener shows one of them.
    cmd_Actualizar->hide();

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_1);
    principal->addLayout(botones);

    setTabOrder(txt_Nombre, cbo_Plantilla);
    setTabOrder(cbo_Plantilla, cmd_Examinar);
    setTabOrder(cmd_Examinar, chk_EsPlantilla);

    new FiltroNombre(txt_Nombre);
    // The checks and the save read m_documento and not the boxes, so another field to be saved
    // needs its binding here as well.
    m_vinculos.texto(txt_Nombre, m_documento.nombre);
    m_vinculos.texto(cbo_Plantilla, m_documento.plantilla);
    m_vinculos.texto(txt_Directorio, m_documento.ubicacion);
    m_vinculos.marca(chk_EsPlantilla, m_documento.esPlantilla);
    connect(cmd_Examinar, &QPushButton::clicked, this, &frmAddModContrato::cmd_Examinar_Click);
    connect(cmd_Generar, &QPushButton::clicked, this, &frmAddModContrato::cmd_Generar_Click);
    connect(cmd_Actualizar, &QPushButton::clicked, this, &frmAddModContrato::cmd_Actualizar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmAddModContrato::cmd_Cerrar_Click);
}

void frmAddModContrato::Form_Load()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        platform::ui::limitLength(txt_Nombre, 100);
        const TipoContrato* tipo = datosContratos::tipo(Tipo);
        // A type key that is not known leaves the list without entries. In a new document the
        // template then stays empty and validarDatos refuses to go on.
        if (!tipo)
            return;
        // Added first, so it becomes the current entry by itself and a new document starts from
        // the program's template unless the user picks another.
        cbo_Plantilla->addItem(datosContratos::entradaPlantilla(*tipo), QVariant::fromValue(OrigenPlantilla {}));
        // A dialog whose templates could not be read is given up (its opener shows nothing).
        cargaVentana::cargar(*this, Formulario, [this, tipo] {
            const QList<Contrato> documentos = m_sesion.conConexion([&](platform::db::Connection& conexion) {
                return datosContratos::documentosDeTipo(conexion, tipo->numero);
            });
            for (const Contrato& documento : documentos) {
                // A row without a mark counts as no template. A row without a type is passed over
                // because generarDocumento gives the new document the type of its template.
                if (documento.esPlantilla.value_or(false) && documento.tipoDocumento)
                    cbo_Plantilla->addItem(
                        QStringLiteral("[Personal] ") + documento.nombre.value_or(QString()),
                        QVariant::fromValue(OrigenPlantilla {OrigenPlantilla::Tipo::Personal, documento.clave}));
            }
        });
    });
}

void frmAddModContrato::prepararAlta()
{
    setWindowTitle(QStringLiteral("Nuevo documento"));
    cmd_Generar->show();
    cmd_Actualizar->hide();
    // The mode decides whether cmd_Examinar_Click asks for a folder or for a file, and whether
    // opening the template list brings up a message.
    m_tag = ModoVentana::Alta;
}

void frmAddModContrato::prepararModificacion(const Contrato& contrato, const QString& ruta)
{
    m_tag = ModoVentana::Modificar;
    setWindowTitle(QStringLiteral("Editar documento"));
    cmd_Generar->hide();
    cmd_Actualizar->show();
    // Names the row that cmd_Actualizar_Click will write to.
    Clave = contrato.clave;
    const QString plantilla = contrato.plantillaEmpleada.value_or(QString());
    const int indice = modFunciones::getListIndex(cbo_Plantilla, plantilla);
    // The stored name may no longer be in the list, for instance when a personal template was
    // renamed after use. The entry put in here carries no origin, so origenElegido returns nothing
    // for it.
    if (indice == -1) {
        cbo_Plantilla->insertItem(0, plantilla);
        cbo_Plantilla->setCurrentIndex(0);
    } else {
        cbo_Plantilla->setCurrentIndex(indice);
    }
    static_cast<ComboPlantilla*>(cbo_Plantilla)->bloqueada = true;
    m_documento.nombre = contrato.nombre.value_or(QString());
    m_documento.ubicacion = ruta;
    m_documento.esPlantilla = contrato.esPlantilla.value_or(true);
    // Comes after the fields are filled, because the boxes take their contents from them.
    m_vinculos.mostrar();
}

void frmAddModContrato::cmd_Examinar_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Examinar_Click"), [this] {
        // One box serves both modes: a folder for a new document, the document's own file for an
        // existing one. A cancelled choice comes back empty and keeps the earlier path.
        if (m_tag == ModoVentana::Alta) {
            const QString carpeta = modFunciones::cambiarRuta(this, 5);
            if (!carpeta.isEmpty())
                txt_Directorio->setPlainText(carpeta);
        } else if (m_tag == ModoVentana::Modificar) {
            const QString fichero = platform::ui::dialogs().openFileName(
                this, QStringLiteral("Seleccione el archivo asociado al documento"), QString(),
                QStringLiteral("Documentos de Word (*.doc)"));
            if (!fichero.isEmpty())
                txt_Directorio->setPlainText(fichero);
        }
    });
}

void frmAddModContrato::cbo_Plantilla_DropDown()
{
    // Only gives the message; the list is kept shut by the lock tested in
    // ComboPlantilla::showPopup.
    if (m_tag == ModoVentana::Modificar)
        aviso(QStringLiteral("No se puede cambiar el tipo de la plantilla"), this);
}

bool frmAddModContrato::validarDatos()
{
    // The checks run in the order of the rows on screen and stop at the first failure, with the
    // focus put on the box concerned. Text made of blanks counts as empty.
    if (m_documento.nombre.trimmed().isEmpty()) {
        aviso(QStringLiteral("El nombre del documento es obligatorio.\nPor favor, escriba un valor"), this);
        txt_Nombre->setFocus();
        return false;
    }
    if (m_documento.plantilla.trimmed().isEmpty()) {
        aviso(QStringLiteral("La plantilla en la que se basa el documento es obligatoria.\n"
                             "Por favor, seleccione una plantilla"),
              this);
        cbo_Plantilla->setFocus();
        return false;
    }
    // This also covers editing a record whose file is missing: the contracts window hands over an
    // empty path, so the record cannot be saved until a file has been chosen.
    if (m_documento.ubicacion.trimmed().isEmpty()) {
        aviso(QStringLiteral("El directorio donde se creará el documento es obligatorio.\n"
                             "Por favor, seleccione un valor"),
              this);
        txt_Directorio->setFocus();
        return false;
    }
    return true;
}

void frmAddModContrato::cmd_Generar_Click()
{
    if (!validarDatos())
        return;
    // Starts as true, so if an error leaves the lambda before the assignment and ejecutar takes
    // care of it, the dialog closes. It stays open only on an explicit false, as when a check in
    // generarDocumento fails.
    bool cerrar = true;
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Generar_Click"), [this, &cerrar] {
        cerrar = guardadoConcurrente::sinPerderDatos(this, QStringLiteral("cmd_Generar_Click"),
                                                     [this] { return generarDocumento(); });
    });
    // Closing waits until ejecutar has returned, when nothing in the lambda needs the dialog any
    // more.
    if (cerrar)
        procedimiento::cerrarVentana(this);
}

bool frmAddModContrato::generarDocumento()
{
    // Both stay empty when the origin leads nowhere, for example when a personal template's row
    // was deleted after the list was filled. The checks further down turn that into a message.
    QString rutaPlantilla;
    QString numero;
    const std::optional<OrigenPlantilla> origen = origenElegido(*cbo_Plantilla);
    if (origen && origen->tipo == OrigenPlantilla::Tipo::DelPrograma) {
        if (const TipoContrato* tipo = datosContratos::tipo(Tipo)) {
            // The shipped template's path is worked out from the settings and the type, whereas a
            // personal one is read from its row at this moment, so a path changed since the list
            // was filled is respected.
            rutaPlantilla = datosContratos::rutaPlantilla(m_sesion.ini(), *tipo);
            numero = tipo->numero;
        }
    } else if (origen && origen->tipo == OrigenPlantilla::Tipo::Personal) {
        if (const auto plantilla = m_sesion.conConexion(
                [&](platform::db::Connection& conexion) { return datosContratos::buscar(conexion, origen->clave); })) {
            rutaPlantilla = plantilla->rutaDocumento.value_or(QString());
            numero = plantilla->tipoDocumento.value_or(QString());
        }
    }

    const QString nombre = m_documento.nombre.trimmed();
    // No separator is put in between, so the location has to end with one. Folder "C:\Docs\" and
    // name "Alta nueva" give "C:\Docs\Altanueva.doc"; the row keeps the name with its blank.
    const QString destino
        = m_documento.ubicacion.trimmed() + QString(nombre).remove(QLatin1Char(' ')) + QStringLiteral(".doc");
    if (rutaPlantilla.trimmed().isEmpty()) {
        aviso(QStringLiteral("No se ha podido establecer el directorio en el que se encuentra la plantilla a "
                             "emplear.\n")
                  + SeAborta,
              this);
        return false;
    }
    if (numero.trimmed().isEmpty()) {
        aviso(QStringLiteral("No se ha podido establecer el tipo de documento a crear.\n") + SeAborta, this);
        return false;
    }
    // With a folder of 240 characters and the 4 of ".doc", a name of 11 gives 255 and passes,
    // while one of 12 gives 256 and is refused.
    if (destino.size() > LongitudMaximaRuta) {
        aviso(QStringLiteral("La ruta de creación es mayor de 255 caracteres.\n"
                             "Por favor, seleccione otra ubicación para el fichero a crear"),
              this);
        return false;
    }
    // The practice's own templates are not shipped with the program: say which file is missing.
    if (!contratos::existeFichero(rutaPlantilla)) {
        aviso(QStringLiteral("No se ha podido encontrar la plantilla a emplear:\n") + rutaPlantilla + u'\n' + SeAborta,
              this);
        return false;
    }
    // A document the user may have filled in already is never replaced.
    if (QFile::exists(destino)) {
        aviso(QStringLiteral("Ya existe un fichero en la ruta de creación:\n") + destino
                  + QStringLiteral("\nPor favor, escriba otro nombre o seleccione otra ubicación"),
              this);
        return false;
    }

    // The file comes first, so that no row ever names a document that was not made.
    QFile copia(rutaPlantilla);
    // QFile::copy refuses to overwrite, so a file that appears after the check above is not
    // replaced either; the failure is raised as an error.
    if (!copia.copy(destino))
        throw platform::Error(platform::errors::PathFileAccess,
                              QStringLiteral("No se ha podido copiar la plantilla ") + rutaPlantilla
                                  + QStringLiteral(" en ") + destino + QStringLiteral(": ") + copia.errorString());
    Contrato contrato;
    contrato.nombre = nombre;
    contrato.tipoDocumento = numero;
    contrato.rutaDocumento = destino;
    // The entry's text as the list shows it, not the template's path or key.
    contrato.plantillaEmpleada = m_documento.plantilla;
    contrato.esPlantilla = m_documento.esPlantilla;
    try {
        m_sesion.conConexion(
            [&](platform::db::Connection& conexion) { return datosContratos::insertar(conexion, contrato); });
    } catch (const platform::Error&) {
        // The copy is ours alone until its row exists.
        QFile::remove(destino);
        throw;
    }

    informacion(QStringLiteral("Documento creado correctamente en: \n") + destino, this);
    // File and row exist by now, so the result is true on both ways out and the dialog may close.
    // When the document was to be opened and that failed, the contracts window is not refreshed;
    // answering no skips the opening and does refresh it.
    if (procedimiento::pregunta(QStringLiteral("¿Desea abrir el documento creado?"), this)
        && !contratos::abrirDocumento(this, destino, Formulario, QStringLiteral("cmd_Generar_Click")))
        return true;
    refrescarContratos();
    return true;
}

void frmAddModContrato::cmd_Actualizar_Click()
{
    if (!validarDatos())
        return;
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Actualizar_Click"), [this] {
        // Tells a row that has gone from a write that failed: it turns false only when actualizar
        // itself reports that it found no row, so an error on the way does not bring up the
        // not-found message.
        bool hallado = true;
        const bool guardado = guardadoConcurrente::sinPerderDatos(this, QStringLiteral("cmd_Actualizar_Click"), [&] {
            hallado = m_sesion.conConexion([this](platform::db::Connection& conexion) {
                // Name, location and mark are all that is written; the template used cannot change
                // in an edit.
                return datosContratos::actualizar(conexion, Clave, m_documento.nombre.trimmed(),
                                                  m_documento.ubicacion.trimmed(), m_documento.esPlantilla);
            });
            return hallado;
        });
        if (!hallado)
            aviso(QStringLiteral("No se ha podido hallar el contrato seleccionado para su modificación"), this);
        // Also done when the row was not found, so that the list stops showing it. The dialog
        // stays open after an update.
        refrescarContratos();
        if (guardado)
            informacion(QStringLiteral("El documento se ha actualizado correctamente"), this);
    });
}

void frmAddModContrato::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

void frmAddModContrato::refrescarContratos()
{
    // Calling an empty std::function would throw, so a dialog made without a callback just skips
    // the refresh.
    if (m_refrescarContratos)
        m_refrescarContratos(this, Tipo);
}
