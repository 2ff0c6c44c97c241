/*
 * Builds the group boxes for a person's or company's details, contact data and notes inside a host
 * window, and keeps their contents in one record, m_datos. The constructor creates the boxes, sets
 * the key filters and then binds each box to its field of the record. From there data goes through
 * the record: mostrar overwrites it and refreshes the boxes, while datos and the checks read it
 * and not the widgets. aplicarTipo switches the wording and the surname box between a person and a
 * company.
 */
#include "people/bloqueDatosPersona.h"

#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "people/frmValidarNIFCIF.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using procedimiento::nuevo;

constexpr int LongitudProvincia = 25;

// Runs manejar on every event of objetivo; true swallows the event.
class FiltroEventos : public QObject
{
public:
    // The filter is a child of the object it watches, so it lives exactly as long as that object
    // and nobody has to keep a pointer to it.
    FiltroEventos(QObject* objetivo, std::function<bool(QEvent*)> manejar)
        : QObject(objetivo)
        , m_manejar(std::move(manejar))
    {
        objetivo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The base class is asked only when manejar declines; a true result stops the event before
        // it reaches objeto.
        return m_manejar(evento) || QObject::eventFilter(objeto, evento);
    }

private:
    std::function<bool(QEvent*)> m_manejar;
};

// A key press that types a character (Backspace excluded), the presses the boxes' own key handlers see.
const QKeyEvent* teclaDeCaracter(QEvent* evento)
{
    // The cast below is valid only for key events, so the type is checked first.
    if (evento->type() != QEvent::KeyPress)
        return nullptr;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    // front() needs a non-empty text, hence the order of the tests. Arrows and function keys carry
    // no text and Enter or Tab carry a control character, so they all give null and are never held
    // back.
    if (tecla->key() == Qt::Key_Backspace || tecla->text().isEmpty() || !tecla->text().front().isPrint())
        return nullptr;
    return tecla;
}

// The province box takes any text up to 25 characters; the list only proposes.
void prepararProvincia(QComboBox* combo)
{
    // The box must be editable first: a combo box has a line edit, which the length limit needs,
    // only from then on. NoInsert keeps typed text out of the list when Enter is pressed, and
    // without a completer the typed text is not completed to a listed name.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    platform::ui::limitLength(combo->lineEdit(), LongitudProvincia);
}

// The NIF box takes one hyphen at most; the shared filter lets every hyphen through.
void admitirUnGuion(QLineEdit* caja)
{
    // The lambda may hold the bare pointer because the filter belongs to the box. With "1234" in
    // the box a hyphen passes; with "1234-" the next one is swallowed.
    new FiltroEventos(caja, [caja](QEvent* evento) {
        const QKeyEvent* tecla = teclaDeCaracter(evento);
        return tecla && tecla->text() == QLatin1String("-") && caja->text().contains(QLatin1Char('-'));
    });
}

// With lineas at 0, as for the notes, the height is left to the layout; otherwise the box is fixed
// to that many lines of its font.
QPlainTextEdit* nuevaCajaVariasLineas(QWidget* padre, const QString& nombre, int maximo, int lineas)
{
    QPlainTextEdit* caja = cajasTexto::cajaVariasLineas(padre, nombre, maximo);
    if (lineas > 0) {
        // Frame and document margin count twice, above and below the text. With a frame of 1, a
        // margin of 4 and a line spacing of 15, two lines give 2 * 15 + 10 = 40 pixels.
        const int margen = 2 * (caja->frameWidth() + int(caja->document()->documentMargin()));
        caja->setFixedHeight(caja->fontMetrics().lineSpacing() * lineas + margen);
        // A bar would take width from a box only one or two lines high.
        caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return caja;
}

} // namespace

BloqueDatosPersona::BloqueDatosPersona(QWidget& ventana)
    : BloqueDatosPersona(ventana, Nombres {})
{ }

// The window is the parent, so it deletes the block and m_ventana stays valid for as long as the
// block is in use.
BloqueDatosPersona::BloqueDatosPersona(QWidget& ventana, const Nombres& nombres)
    : QObject(&ventana)
    , m_ventana(ventana)
    , m_nombres(nombres)
{
    const QString& s = m_nombres.sufijo;

    marcoDatosPersonales = nuevo<QGroupBox>(&ventana, QStringLiteral("fra_DatosPersonales") + s);
    marcoDatosPersonales->setTitle(QStringLiteral("Datos personales"));
    QWidget* p = marcoDatosPersonales;
    txt_Nombre = cajasTexto::caja(p, QStringLiteral("txt_Nombre") + s, 50);
    txt_Apellidos = cajasTexto::caja(p, QStringLiteral("txt_Apellidos") + s, 40);
    txt_Domicilio = nuevaCajaVariasLineas(p, QStringLiteral("txt_Domicilio") + s, 50, 2);
    txt_CP = cajasTexto::caja(p, QStringLiteral("txt_CP") + s, 5);
    txt_NIF = cajasTexto::caja(p, QStringLiteral("txt_NIF") + s, 15);
    img_Validar = nuevo<QToolButton>(p, QStringLiteral("img_Validar") + s);
    img_Validar->setIcon(QIcon(imagenes::validar));
    img_Validar->setAutoRaise(true);
    // A click leaves the focus in the box being edited, and Tab passes the button by.
    img_Validar->setFocusPolicy(Qt::NoFocus);
    img_Validar->setToolTip(QStringLiteral("Validar NIF/CIF"));
    txt_Municipio = nuevaCajaVariasLineas(p, QStringLiteral("txt_Municipio") + s, 50, 1);
    // The province's name comes complete from m_nombres, without the suffix the other boxes get.
    cbo_Provincia = nuevo<QComboBox>(p, m_nombres.provincia);
    prepararProvincia(cbo_Provincia);

    // The postcode row sets the grid: label, box, label, box and button make five columns, so the
    // boxes alone in their row span the last four.
    auto* personales = new QGridLayout(marcoDatosPersonales);
    personales->addWidget(nuevaEtiqueta(p, 0, QStringLiteral("Nombre")), 0, 0);
    personales->addWidget(txt_Nombre, 0, 1, 1, 4);
    personales->addWidget(nuevaEtiqueta(p, 1, QStringLiteral("Apellidos")), 1, 0);
    personales->addWidget(txt_Apellidos, 1, 1, 1, 4);
    personales->addWidget(nuevaEtiqueta(p, 2, QStringLiteral("Domicilio")), 2, 0, Qt::AlignTop);
    personales->addWidget(txt_Domicilio, 2, 1, 1, 4);
    personales->addWidget(nuevaEtiqueta(p, 3, QStringLiteral("C.P.")), 3, 0);
    personales->addWidget(txt_CP, 3, 1);
    personales->addWidget(nuevaEtiqueta(p, 4, QStringLiteral("N.I.F.")), 3, 2, Qt::AlignRight);
    personales->addWidget(txt_NIF, 3, 3);
    personales->addWidget(img_Validar, 3, 4);
    personales->addWidget(nuevaEtiqueta(p, 5, QStringLiteral("Municipio")), 4, 0);
    personales->addWidget(txt_Municipio, 4, 1, 1, 4);
    personales->addWidget(nuevaEtiqueta(p, 6, QStringLiteral("Provincia")), 5, 0);
    personales->addWidget(cbo_Provincia, 5, 1, 1, 4);

    marcoContacto = nuevo<QGroupBox>(&ventana, QStringLiteral("fra_3") + s);
    marcoContacto->setTitle(QStringLiteral("Datos de contacto"));
    QWidget* c = marcoContacto;
    txt_Correo = cajasTexto::caja(c, QStringLiteral("txt_Correo") + s, 50);
    txt_Telefono1 = cajasTexto::caja(c, QStringLiteral("txt_Telefono1") + s, 15);
    txt_Telefono2 = cajasTexto::caja(c, QStringLiteral("txt_Telefono2") + s, 15);
    txt_Movil = cajasTexto::caja(c, QStringLiteral("txt_Movil") + s, 15);
    txt_Fax = cajasTexto::caja(c, QStringLiteral("txt_Fax") + s, 15);
    auto* contacto = new QGridLayout(marcoContacto);
    contacto->addWidget(nuevaEtiqueta(c, 7, QStringLiteral("E-mail")), 0, 0);
    contacto->addWidget(txt_Correo, 0, 1, 1, 3);
    contacto->addWidget(nuevaEtiqueta(c, 8, QStringLiteral("Tfno. 1")), 1, 0);
    contacto->addWidget(txt_Telefono1, 1, 1);
    contacto->addWidget(nuevaEtiqueta(c, 9, QStringLiteral("Tfno. 2")), 1, 2);
    contacto->addWidget(txt_Telefono2, 1, 3);
    contacto->addWidget(nuevaEtiqueta(c, 10, QStringLiteral("Móvil")), 2, 0);
    contacto->addWidget(txt_Movil, 2, 1);
    contacto->addWidget(nuevaEtiqueta(c, 11, QStringLiteral("Fax")), 2, 2);
    contacto->addWidget(txt_Fax, 2, 3);

    marcoNotas = nuevo<QGroupBox>(&ventana, QStringLiteral("fra_Observaciones") + s);
    marcoNotas->setTitle(QStringLiteral("Notas"));
    txt_Notas = nuevaCajaVariasLineas(marcoNotas, QStringLiteral("txt_Notas") + s, 255, 0);
    auto* notas = new QVBoxLayout(marcoNotas);
    notas->addWidget(txt_Notas);

    if (m_nombres.filtros) {
        modFunciones::admitirNumeros(txt_CP, false, false);
        modFunciones::admitirLetrasNumeros(txt_NIF, true, false);
        admitirUnGuion(txt_NIF);
    }
    // Comes after all the boxes exist, since the bindings take their pointers.
    vincular();
    connect(img_Validar, &QToolButton::clicked, this, [this] {
        procedimiento::ejecutar(m_ventana.objectName(),
                                QStringLiteral("img_Validar") + m_nombres.sufijo + QStringLiteral("_Click"),
                                [this] { img_Validar_Click(); });
    });
}

// The bindings refer to the fields of m_datos itself, so the record has to be changed in place, as
// mostrar does. A new box needs its line here and, if its text is to be trimmed, one in datos.
void BloqueDatosPersona::vincular()
{
    // A stored province shows whether the list holds it or not (the box is editable).
    m_vinculos.texto(txt_Nombre, m_datos.nombre);
    m_vinculos.texto(txt_Apellidos, m_datos.apellidos);
    m_vinculos.texto(txt_Domicilio, m_datos.domicilio);
    m_vinculos.texto(txt_CP, m_datos.cp);
    m_vinculos.texto(txt_NIF, m_datos.nif);
    m_vinculos.texto(txt_Municipio, m_datos.municipio);
    m_vinculos.texto(cbo_Provincia, m_datos.provincia);
    m_vinculos.texto(txt_Correo, m_datos.correo);
    m_vinculos.texto(txt_Telefono1, m_datos.telefono1);
    m_vinculos.texto(txt_Telefono2, m_datos.telefono2);
    m_vinculos.texto(txt_Movil, m_datos.movil);
    m_vinculos.texto(txt_Fax, m_datos.fax);
    m_vinculos.texto(txt_Notas, m_datos.notas);
}

// posicion is the label's fixed place, 0 to 11, and the window's table turns it into the number in
// the object name: if entry 4 holds 9, the N.I.F. label is "lbl_Titulo_9". aplicarTipo finds the
// labels by place, so renumbering them does not affect it.
QLabel* BloqueDatosPersona::nuevaEtiqueta(QWidget* padre, int posicion, const QString& texto)
{
    const int indice = m_nombres.etiquetas.at(std::size_t(posicion));
    auto* etiqueta = nuevo<QLabel>(padre, QStringLiteral("lbl_Titulo_%1").arg(indice));
    etiqueta->setText(texto);
    m_etiquetas.at(std::size_t(posicion)) = etiqueta;
    return etiqueta;
}

void BloqueDatosPersona::cargarProvincias(const QStringList& provincias)
{
    // Filling an empty combo box selects its first item and would overwrite the text shown, so the
    // text is saved and put back. The names are appended to those already listed.
    const QString texto = cbo_Provincia->currentText();
    cbo_Provincia->addItems(provincias);
    cbo_Provincia->setEditText(texto);
}

datosProfesionales::DatosPersona BloqueDatosPersona::datos() const
{
    // Trims a copy: the record and the boxes keep the spaces as typed.
    datosProfesionales::DatosPersona d = m_datos;
    for (QString* texto : {&d.nombre, &d.apellidos, &d.nif, &d.domicilio, &d.cp, &d.municipio, &d.provincia,
                           &d.telefono1, &d.telefono2, &d.movil, &d.fax, &d.correo, &d.notas})
        *texto = texto->trimmed();
    return d;
}

void BloqueDatosPersona::mostrar(const datosProfesionales::DatosPersona& d)
{
    // The record first, then the boxes, which are refreshed from it.
    m_datos = d;
    m_vinculos.mostrar();
}

void BloqueDatosPersona::vaciar()
{
    // A default record has empty texts, so the record and the boxes are cleared together.
    mostrar({});
}

QList<QWidget*> BloqueDatosPersona::ordenTabulacionPersonales() const
{
    // img_Validar is left out because it takes no focus.
    return {txt_Nombre, txt_Apellidos, txt_Domicilio, txt_CP, txt_NIF, txt_Municipio, cbo_Provincia};
}

QList<QWidget*> BloqueDatosPersona::ordenTabulacionContacto() const
{
    // The notes close this chain although they stand in a frame of their own.
    return {txt_Correo, txt_Telefono1, txt_Telefono2, txt_Movil, txt_Fax, txt_Notas};
}

// Can be called in either direction, as each setting has its value for both cases. The surname is
// only disabled, not erased, so datos still returns it for a company.
void BloqueDatosPersona::aplicarTipo(bool sociedad)
{
    etiqueta(0)->setText(sociedad ? QStringLiteral("Empresa") : QStringLiteral("Nombre"));
    etiqueta(4)->setText(sociedad ? QStringLiteral("C.I.F.") : QStringLiteral("N.I.F."));
    etiqueta(1)->setEnabled(!sociedad);
    txt_Apellidos->setEnabled(!sociedad);
    QPalette paleta = txt_Apellidos->palette();
    // Only the background changes. The normal colour is taken from the application's palette,
    // because the box's own may already hold the grey of an earlier call.
    paleta.setColor(QPalette::Base, QApplication::palette().color(sociedad ? QPalette::Button : QPalette::Base));
    txt_Apellidos->setPalette(paleta);
}

// An empty address is accepted. Otherwise the first failing test gives the message, the focus goes
// to the box and the result is false.
bool BloqueDatosPersona::validarCorreo() const
{
    const QString correo = m_datos.correo;
    if (correo.trimmed().isEmpty())
        return true;
    QString fallo;
    const qsizetype arroba = correo.indexOf(QLatin1Char('@'));
    // The dot is sought from the @ on, so one in the user part does not count: "ana.gil@dominio"
    // has its @ at 7 and no dot after it, and fails. "ana@dominio." has the dot at 11, the last of
    // 12 characters, and gets the third message.
    const qsizetype punto = arroba < 0 ? -1 : correo.indexOf(QLatin1Char('.'), arroba);
    if (arroba < 0)
        fallo = QStringLiteral("Dirección de correo incorrecta: No contiene la @");
    else if (punto < 0)
        fallo = QStringLiteral("Dirección de correo incorrecta: No se ha proporcionado el '.' del dominio");
    else if (punto == correo.size() - 1)
        fallo = QStringLiteral(
            "Dirección de correo incorrecta: No se ha proporcionado el dominio de la dirección (p.ej: '.com')");
    if (fallo.isEmpty())
        return true;
    procedimiento::aviso(fallo, &m_ventana);
    txt_Correo->setFocus();
    return false;
}

void BloqueDatosPersona::img_Validar_Click()
{
    // Read once, so that the notice and the kind of number passed on agree.
    const bool persona = esPersonaFisica();
    if (m_datos.nif.trimmed().isEmpty()) {
        procedimiento::aviso(persona ? QStringLiteral("Por favor, proporcione un valor para el NIF")
                                     : QStringLiteral("Por favor, proporcione un valor para el CIF"),
                             &m_ventana);
        txt_NIF->setFocus();
        return;
    }
    frmValidarNIFCIF::solicitar(txt_NIF, persona ? frmValidarNIFCIF::NIF : frmValidarNIFCIF::CIF);
}
