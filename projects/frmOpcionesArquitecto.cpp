/*
 * Lets the user set one architect's share or mark the architect as their own company, and returns
 * the choice. editar shows the dialog and waits; accepting calls leer, whose result goes into
 * m_resultado and closes the dialog only if there is one. Closing it any other way leaves
 * m_resultado empty, so the caller gets none. Share and company mark exclude each other: ticking
 * the mark disables the share box, and a confirmed company comes back without a share.
 */
#include "projects/frmOpcionesArquitecto.h"

#include "base/comprobaciones.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QString Formulario = QStringLiteral("frmOpcionesArquitecto");

// The width a one-line box needs to show texto whole: the text, the box's margins and its frame.
int anchoParaTexto(const QLineEdit& caja, const QString& texto)
{
    const QFontMetrics medidas(caja.font());
    const QMargins margenes = caja.textMargins();
    // The box keeps two pixels beside its text besides its margins.
    const QSize contenido(medidas.horizontalAdvance(texto) + margenes.left() + margenes.right() + 4, medidas.height());
    // The frame's thickness depends on the widget style, so the style computes the final width
    // from an option set up like the box itself.
    QStyleOptionFrame opcion;
    opcion.initFrom(&caja);
    opcion.lineWidth = caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &caja);
    return caja.style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, contenido, &caja).width();
}

} // namespace

frmOpcionesArquitecto::frmOpcionesArquitecto(Sesion& sesion, const OpcionesArquitecto& actuales, qint32 codigo,
                                             bool otraPropiaSociedad, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
    , m_sesion(sesion)
    , m_actuales(actuales)
    , m_codigo(codigo)
    , m_otraPropiaSociedad(otraPropiaSociedad)
{
    // Must come first, as it creates the widgets that the next lines fill.
    construir();
    txt_Porcentaje->setText(datosProyectos::textoParticipacion(actuales.porcentaje));
    chk_Sociedad->setChecked(actuales.propiaSociedad);
    // Called by hand because setChecked emits toggled only on a change, and a box that stays
    // unticked would send nothing.
    chk_Sociedad_Click();
}

frmOpcionesArquitecto::~frmOpcionesArquitecto() = default;

std::optional<OpcionesArquitecto> frmOpcionesArquitecto::editar(Sesion& sesion, const OpcionesArquitecto& actuales,
                                                                qint32 codigo, bool otraPropiaSociedad, QWidget* parent)
{
    frmOpcionesArquitecto dialogo(sesion, actuales, codigo, otraPropiaSociedad, parent);
    dialogo.exec();
    return dialogo.m_resultado;
}

void frmOpcionesArquitecto::construir()
{
    setObjectName(Formulario);
    setModal(true);
    auto* rejilla = new QGridLayout(this);
    auto* lbl_Titulo_0 = new QLabel(QStringLiteral("% participación"), this);
    lbl_Titulo_0->setObjectName(QStringLiteral("lbl_Titulo_0"));
    txt_Porcentaje = new QLineEdit(this);
    txt_Porcentaje->setObjectName(QStringLiteral("txt_Porcentaje"));
    // Five characters typed ("12,50"); the widest share the list shows, "100,00", is shown whole.
    platform::ui::limitLength(txt_Porcentaje, 6);
    // The filter sees each key before the box does, which is what allows it to swallow or replace
    // one.
    txt_Porcentaje->installEventFilter(this);
    auto* lbl_Titulo_1 = new QLabel(QStringLiteral("Es propia sociedad"), this);
    lbl_Titulo_1->setObjectName(QStringLiteral("lbl_Titulo_1"));
    chk_Sociedad = new QCheckBox(this);
    chk_Sociedad->setObjectName(QStringLiteral("chk_Sociedad"));
    chk_Sociedad->setToolTip(
        QStringLiteral("Marque esta casilla si el arquitecto que está editando es su propia sociedad"));
    cmd_Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Aceptar->setObjectName(QStringLiteral("cmd_Aceptar"));
    rejilla->addWidget(lbl_Titulo_0, 0, 0);
    rejilla->addWidget(txt_Porcentaje, 0, 1);
    rejilla->addWidget(lbl_Titulo_1, 1, 0);
    rejilla->addWidget(chk_Sociedad, 1, 1);
    rejilla->addWidget(cmd_Aceptar, 2, 0, 1, 2);
    connect(chk_Sociedad, &QCheckBox::toggled, this, [this] { chk_Sociedad_Click(); });
    connect(cmd_Aceptar, &QPushButton::clicked, this, [this] {
        procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Aceptar_Click"), [this] { cmd_Aceptar_Click(); });
    });
    // The widest share, "100,00", shows whole in its box, and the captions whole beside it, at any
    // font and scale: the dialog takes the size its layout needs and keeps it.
    txt_Porcentaje->setMinimumWidth(anchoParaTexto(*txt_Porcentaje, QStringLiteral("100,00")));
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOpcionesArquitecto::chk_Sociedad_Click()
{
    txt_Porcentaje->setEnabled(!chk_Sociedad->isChecked());
}

// A full stop types the decimal comma; one comma at most, unless it replaces the whole text;
// digits and backspace otherwise.
bool frmOpcionesArquitecto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txt_Porcentaje && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Only single printable characters are checked. Backspace, a control character below 32,
        // and keys without text, such as the arrows, go on to the box.
        if (texto.size() == 1 && texto.at(0).unicode() >= 32) {
            QChar c = texto.at(0);
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            // An empty box also counts as fully selected, both texts being empty, which changes
            // nothing because it holds no comma.
            const bool todoSeleccionado = txt_Porcentaje->selectedText() == txt_Porcentaje->text();
            if (c == QLatin1Char(',') && txt_Porcentaje->text().contains(c) && !todoSeleccionado)
                return true;
            int codigo = c.unicode();
            // A result of 0 refuses the character, and returning true keeps the event from the
            // box.
            if (modFunciones::admitirNumeros(codigo, false, true) == 0)
                return true;
            // The event still carries the full stop, so the comma is inserted by hand, over any
            // selection, and the event ends here: typing '12.5' leaves '12,5'.
            if (c != texto.at(0)) {
                txt_Porcentaje->insert(QString(c));
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Has three outcomes: options, which close the dialog; none, after a notice, which keeps it open
// for a correction; and an exception for a share that is no number. The database is needed only
// when the company box is ticked and no other company holds the mark.
std::optional<OpcionesArquitecto> frmOpcionesArquitecto::leer()
{
    if (!chk_Sociedad->isChecked()) {
        const QString texto = txt_Porcentaje->text().trimmed();
        if (texto.isEmpty())
            return OpcionesArquitecto {false, {}};
        const auto valor = formatoNumeros::leer(texto);
        if (!valor)
            throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));
        // Text such as '12,5' ends as 1250 hundredths. Parsing is still needed after the key
        // filter, since pasted text does not pass through it key by key.
        return OpcionesArquitecto {false, datosProyectos::participacionDe(*valor)};
    }
    if (m_otraPropiaSociedad) {
        procedimiento::aviso(
            QStringLiteral("Ya ha incluido una sociedad como su propia sociedad y sólo puede existir una "
                           "como tal.\r\nPor favor, desmárquela como su propia sociedad antes de continuar"),
            this);
        return std::nullopt;
    }
    auto& conexion = m_sesion.conexion();
    // Has to exist before leerArquitecto runs its query, and lives until the function returns.
    const platform::db::ConnectionGuard guardia(conexion, m_sesion.cadenaConexion());
    const auto arquitecto = datosProyectos::leerArquitecto(conexion, m_codigo);
    if (!arquitecto) {
        procedimiento::aviso(QStringLiteral("No se ha podido obtener los datos del arquitecto para comprobar si es "
                                            "sociedad o no"),
                             this);
        // Returning the starting options closes the dialog with nothing changed, unlike the empty
        // result above, which leaves it open.
        return m_actuales;
    }
    // Of unknown kind: left as it was.
    if (!arquitecto->esSociedad.isValid())
        return m_actuales;
    // An unknown kind has already returned, so false here does mean a person.
    if (!arquitecto->esSociedad.toBool()) {
        procedimiento::aviso(QStringLiteral("El arquitecto seleccionado no es una sociedad.\r\nSe trata de una persona "
                                            "física, por lo que no se puede establecer como la propia sociedad"),
                             this);
        return m_actuales;
    }
    return OpcionesArquitecto {true, {}};
}

void frmOpcionesArquitecto::cmd_Aceptar_Click()
{
    // If leer throws, neither the assignment nor accept() happens, so the dialog is not closed and
    // its earlier result stands.
    m_resultado = leer();
    if (m_resultado)
        accept();
}
