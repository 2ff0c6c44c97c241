/*
 * Edits the concept and the amount of one fee line in a window that stores nothing itself: on
 * accepting, it checks both texts and hands the line to a receiver callback. m_vinculos ties the
 * boxes to m_linea, which the checks read, and keeps the snapshot that tells whether there are
 * changes when the window closes. The opener sets the receiver with establecerReceptor before the
 * line can be accepted, and uses rellenar to show an existing one. A refusal by the checks or by
 * the receiver sets m_rechazada and keeps the window open.
 */
#include "impresos/fees/frmAddModDetalleFacturaHonorarios.h"

#include "base/activacionVentana.h"
#include "base/comprobaciones.h"
#include "base/preguntaCierre.h"
#include "base/procedimiento.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Formulario = u"frmAddModDetalleFacturaHonorarios"_s;
constexpr int LimiteConcepto = 250;
// Used twice: as the typing limit of the box and in importe(), which turns down a longer pasted
// text.
constexpr int LimiteImporte = 20;

} // namespace

frmAddModDetalleFacturaHonorarios::frmAddModDetalleFacturaHonorarios(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(Formulario);
    construirVentana();
    // Last, because its snapshot needs the boxes that construirVentana has created and bound.
    Form_Load();
}

frmAddModDetalleFacturaHonorarios::~frmAddModDetalleFacturaHonorarios() = default;

void frmAddModDetalleFacturaHonorarios::construirVentana()
{
    auto* fra_1 = procedimiento::nuevo<QGroupBox>(this, u"fra_1"_s);
    auto* rejilla = new QGridLayout(fra_1);
    auto* lblConcepto = procedimiento::nuevo<QLabel>(fra_1, u"lbl_Titulo_0"_s, u"Concepto"_s);
    auto* lblImporte = procedimiento::nuevo<QLabel>(fra_1, u"lbl_Titulo_1"_s, u"Importe"_s);
    txt_Concepto = procedimiento::nuevo<QPlainTextEdit>(fra_1, u"txt_Concepto"_s);
    txt_Concepto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the amount instead of entering a tab in the concept, so the tab order set
    // below works from this box too.
    txt_Concepto->setTabChangesFocus(true);
    txt_Concepto->setFixedSize(360, 90);
    txt_Importe = procedimiento::nuevo<QLineEdit>(fra_1, u"txt_Importe"_s);
    txt_Importe->setFixedWidth(140);
    txt_Importe->setAlignment(Qt::AlignRight);
    rejilla->addWidget(lblConcepto, 0, 0, Qt::AlignTop);
    rejilla->addWidget(txt_Concepto, 0, 1);
    rejilla->addWidget(lblImporte, 1, 0);
    rejilla->addWidget(txt_Importe, 1, 1, Qt::AlignLeft);

    cmd_Aceptar = procedimiento::nuevo<QPushButton>(this, u"cmd_Aceptar"_s, u"&Aceptar"_s);
    cmd_Cerrar = procedimiento::nuevo<QPushButton>(this, u"cmd_Cerrar"_s, u"&Cancelar"_s);
    for (QPushButton* boton : {cmd_Aceptar, cmd_Cerrar}) {
        boton->setAutoDefault(false);
        boton->setDefault(false);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Aceptar);
    botones->addWidget(cmd_Cerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_1);
    principal->addLayout(botones);
    setTabOrder(txt_Concepto, txt_Importe);
    setTabOrder(txt_Importe, cmd_Aceptar);
    setTabOrder(cmd_Aceptar, cmd_Cerrar);

    // A typing limit, not the box's: a longer paste stays whole, to be refused, never cut.
    modFunciones::admitirImporte(txt_Importe, LimiteImporte);
    platform::ui::limitLength(txt_Concepto, LimiteConcepto);
    // From here on the code reads the typed texts from m_linea, not from the boxes.
    m_vinculos.texto(txt_Concepto, m_linea.concepto);
    m_vinculos.texto(txt_Importe, m_linea.importe);
    // Qt sends editingFinished on Enter as well as on leaving the box, so the amount is also put
    // in order before the focus moves.
    connect(txt_Importe, &QLineEdit::editingFinished, this, &frmAddModDetalleFacturaHonorarios::txt_Importe_LostFocus);
    connect(cmd_Aceptar, &QPushButton::clicked, this, &frmAddModDetalleFacturaHonorarios::cmd_Aceptar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmAddModDetalleFacturaHonorarios::cmd_Cerrar_Click);
}

void frmAddModDetalleFacturaHonorarios::Form_Load()
{
    procedimiento::ejecutar(Formulario, u"Form_Load"_s, [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        setWindowTitle(u"Detalle de la factura"_s);
        procedimiento::fijarMarco(*this);
        // Taken with the boxes still empty, so a new line left untouched does not count as a
        // change.
        m_vinculos.tomarInstantanea();
    });
}

void frmAddModDetalleFacturaHonorarios::rellenar(const LineaFactura& linea)
{
    m_linea = {linea.concepto, linea.textoImporte()};
    // Before the snapshot: the boxes must already show m_linea, or filling them would count as a
    // change by the user.
    m_vinculos.mostrar();
    // The opener writes the line as the dialog comes to the front: its snapshot holds these texts.
    cargarInformacionDetalleFactura();
}

bool frmAddModDetalleFacturaHonorarios::event(QEvent* evento)
{
    activacionVentana::alActivarse(*this, *evento, [this] { Form_Activate(); });
    return QWidget::event(evento);
}

void frmAddModDetalleFacturaHonorarios::Form_Activate()
{
    procedimiento::ejecutar(Formulario, u"Form_Activate"_s, [this] { cargarInformacionDetalleFactura(); });
}

// Makes the present texts the ones hayCambios compares with. aceptar calls it once the line has
// been taken, rellenar once it has been shown.
void frmAddModDetalleFacturaHonorarios::cargarInformacionDetalleFactura()
{
    m_vinculos.tomarInstantanea();
}

// Completes an amount typed with a bare decimal comma: ",5" gives "0,5", "12," gives "12", and a
// lone "," becomes "0," and then "0". Blank text is returned as it is, so it still counts as
// missing.
QString frmAddModDetalleFacturaHonorarios::importeOrdenado() const
{
    QString texto = m_linea.importe;
    if (!texto.trimmed().isEmpty()) {
        if (texto.startsWith(u','))
            texto.prepend(u'0');
        if (texto.endsWith(u','))
            texto.chop(1);
    }
    return texto;
}

std::optional<Importe> frmAddModDetalleFacturaHonorarios::importe() const
{
    const QString texto = importeOrdenado().trimmed();
    // The length is measured after completing and trimming: 20 characters are still read, 21 give
    // no amount even if they form a number.
    return texto.size() <= LimiteImporte ? Importe::leer(texto) : std::nullopt;
}

void frmAddModDetalleFacturaHonorarios::txt_Importe_LostFocus()
{
    procedimiento::ejecutar(Formulario, u"txt_Importe_LostFocus"_s, [this] {
        // Only a number is rewritten; any other text stays as it was typed or pasted.
        const std::optional<Importe> valor = importe();
        const QString texto = valor ? valor->formatearSinMillares() : importeOrdenado();
        // Written only when it differs, so leaving the box with an amount already in this form
        // does not touch it.
        if (texto != m_linea.importe)
            vinculos::ponerTexto(txt_Importe, texto);
    });
}

bool frmAddModDetalleFacturaHonorarios::validarDatos()
{
    const QString escriba = u"\r\nPor favor, escriba un valor"_s;
    // All the conditions are worked out first and the first that fails is the one shown, so the
    // order matters: an empty amount is caught by its own entry before the one about the format.
    const struct
    {
        QWidget* caja;
        bool falla;
        QString mensaje;
    } comprobaciones[] = {
        {txt_Concepto, m_linea.concepto.trimmed().isEmpty(),
         u"El concepto del detalle de la factura es obligatorio."_s + escriba},
        {txt_Importe, m_linea.importe.trimmed().isEmpty(), u"El importe es obligatorio."_s + escriba},
        {txt_Importe, !importe(), u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s},
    };
    for (const auto& comprobacion : comprobaciones) {
        if (comprobacion.falla) {
            procedimiento::aviso(comprobacion.mensaje, this);
            comprobacion.caja->setFocus();
            return false;
        }
    }
    return true;
}

void frmAddModDetalleFacturaHonorarios::cmd_Aceptar_Click()
{
    if (aceptar())
        procedimiento::cerrarVentana(this);
}

// Checks the line and delivers it, without closing the window: the button closes it afterwards,
// and closeEvent passes this same method to permitirCierre.
bool frmAddModDetalleFacturaHonorarios::aceptar()
{
    m_rechazada = false;
    if (!validarDatos()) {
        m_rechazada = true;
        return false;
    }
    // Starts as accepted, which is the answer that stands when there is no receiver to call.
    seleccion::Respuesta respuesta = seleccion::Respuesta::Aceptada;
    const bool hecho = procedimiento::ejecutar(Formulario, u"cmd_Aceptar_Click"_s, [this, &respuesta] {
        // The callback runs only while its window is set too. It gets the trimmed concept and the
        // amount already read, which validarDatos has just found to be a number.
        if (m_ventanaReceptora && m_receptor)
            respuesta = m_receptor(m_tag, {m_linea.concepto.trimmed(), importe()});
    });
    // A receiver that fails counts as one that refuses: the texts stay in the window and the old
    // snapshot still stands.
    if (!hecho || respuesta == seleccion::Respuesta::Rechazada) {
        m_rechazada = true;
        return false;
    }
    // Without this new snapshot, the close that follows in cmd_Aceptar_Click would find the
    // delivered texts to be pending changes.
    cargarInformacionDetalleFactura();
    return true;
}

void frmAddModDetalleFacturaHonorarios::establecerReceptor(QObject* ventana, Receptor receptor)
{
    m_ventanaReceptora = ventana;
    m_receptor = std::move(receptor);
}

void frmAddModDetalleFacturaHonorarios::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

void frmAddModDetalleFacturaHonorarios::cerrarSinPreguntar()
{
    // Set before closing, because closeEvent reads it during the close.
    m_sinPreguntar = true;
    procedimiento::cerrarVentana(this);
}

void frmAddModDetalleFacturaHonorarios::closeEvent(QCloseEvent* evento)
{
    // Closing is the default: if the question fails before giving an answer, the window is not
    // held open.
    bool cerrar = true;
    if (!m_sinPreguntar) {
        procedimiento::ejecutar(Formulario, u"Form_Unload"_s, [this, &cerrar] {
            // Accepting from the question goes through aceptar, with the same checks and receiver
            // as the button.
            cerrar = permitirCierre(this, m_vinculos.hayCambios(), [this] { return aceptar(); });
        });
    }
    // An event that is not accepted makes Qt keep the window open.
    evento->setAccepted(cerrar);
}
