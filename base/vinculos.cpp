/*
 * Ties the fields of a record to the boxes of a window, both ways. A binding reads its box into
 * the field when it is made and again at each change signal, and mostrar() sets the box from the
 * field. tomarInstantanea() remembers the field's value, with which hayCambios() later compares
 * it. The order is to bind, load the record, show it and take the snapshot: binding after the load
 * can overwrite the fields with what the boxes hold. Bindings keep plain pointers and references,
 * so boxes and fields must last as long as they are used.
 */
#include "base/vinculos.h"

#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using vinculos::detalle::Recordado;

QString textoDe(const QLineEdit* caja)
{
    return caja->text();
}
void ponerEn(QLineEdit* caja, const QString& texto)
{
    caja->setText(texto);
}
QString textoDe(const QPlainTextEdit* caja)
{
    return caja->toPlainText();
}
void ponerEn(QPlainTextEdit* caja, const QString& texto)
{
    caja->setPlainText(texto);
}
QString textoDe(const QComboBox* caja)
{
    return caja->currentText();
}
void ponerEn(QComboBox* caja, const QString& texto)
{
    // In a box that is not editable this only selects an entry with that text; without one the
    // choice stays as it was.
    caja->setCurrentText(texto);
}

// The limit of a box, widened to a longer value it is to show (vinculos::detalle::admitir).
template<typename Caja> void admitirEn(Caja* caja, const QString& texto)
{
    // With a limit of 10 and a text of 14 characters the limit becomes 14. A text that fits, or a
    // limit of 0, changes nothing.
    const int limite = platform::ui::lengthLimit(caja);
    if (const auto caracteres = platform::ui::characterCount(texto); limite > 0 && caracteres > limite)
        platform::ui::limitLength(caja, int(caracteres));
}
using vinculos::detalle::admitir;
void admitir(QPlainTextEdit* caja, const QString& texto)
{
    admitirEn(caja, texto);
}
void admitir(QComboBox* caja, const QString& texto)
{
    // Only an editable box has a line edit; for the others lineEdit() is null and there is no
    // typing to limit.
    if (QLineEdit* linea = caja->lineEdit())
        admitirEn(linea, texto);
}

// A text field in a box of type Caja.
template<typename Caja> class Texto final : public Vinculo
{
public:
    // With mismoTexto as its comparison, the snapshot takes a change of letter case alone for no
    // change.
    Texto(Caja* caja, QString& campo, Comparacion comparacion)
        : m_caja(caja)
        , m_campo(campo)
        , m_comparacion(comparacion)
        , m_valor(mismoTexto)
    { }

    void mostrar() override
    {
        // A copy: the box's change writes the field while the box is still being set.
        const QString texto = m_campo;
        // This must come before the text is set: a box that cut the text would write the shortened
        // one back to the field. A field that is not compared leaves the limit alone.
        if (m_comparacion == Comparacion::Comparado)
            admitir(m_caja, texto);
        ponerEn(m_caja, texto);
    }
    void tomarInstantanea() override { m_valor.tomar(m_campo); }
    // A field that is not compared never counts as changed, though its snapshot is still taken.
    bool cambiado() const override { return m_comparacion == Comparacion::Comparado && m_valor.cambiado(m_campo); }

    // The box's text, not the signal's: a change made while the signal is on its way (a limit
    // that cuts what was pasted) is told first, and the older text would follow it.
    void leerCaja() { m_campo = textoDe(m_caja); }

private:
    Caja* m_caja;
    QString& m_campo;
    Comparacion m_comparacion;
    Recordado<QString> m_valor;
};

// Makes the binding and reads the box at once, so that the field starts with what the box holds.
// Connecting the change signal is left to the caller, as the signals differ by class of box.
template<typename Caja>
std::unique_ptr<Texto<Caja>> texto(Caja* caja, QString& campo, Comparacion comparacion = Comparacion::Comparado)
{
    auto vinculo = std::make_unique<Texto<Caja>>(caja, campo, comparacion);
    vinculo->leerCaja();
    return vinculo;
}

// A button's checked state bound to a bool. The connection has contexto() as its context object,
// so it ends when that object is destroyed.
class Marca final : public Vinculo
{
public:
    Marca(QAbstractButton* caja, bool& campo)
        : m_caja(caja)
        , m_campo(campo)
        , m_valor(std::equal_to<bool>())
    {
        m_campo = caja->isChecked();
        QObject::connect(caja, &QAbstractButton::toggled, contexto(), [this](bool puesta) { m_campo = puesta; });
    }
    void mostrar() override { m_caja->setChecked(m_campo); }
    void tomarInstantanea() override { m_valor.tomar(m_campo); }
    bool cambiado() const override { return m_valor.cambiado(m_campo); }

private:
    QAbstractButton* m_caja;
    bool& m_campo;
    Recordado<bool> m_valor;
};

// An option pair read as an optional answer: si, no, or neither chosen.
class Opciones final : public Vinculo
{
public:
    // The two functions hide the field's type, so that one class serves a bool and an
    // optional<bool>.
    Opciones(QAbstractButton* si, QAbstractButton* no, std::function<void(std::optional<bool>)> escribir,
             std::function<std::optional<bool>()> leer, Comparacion comparacion)
        : m_si(si)
        , m_no(no)
        , m_escribir(std::move(escribir))
        , m_leer(std::move(leer))
        , m_comparacion(comparacion)
        , m_valor(std::equal_to<std::optional<bool>>())
    {
        leerCajas();
        // Both buttons are watched because changing the choice toggles both. Whatever state lies
        // between the two signals, the last one leaves the final answer in the field.
        QObject::connect(si, &QAbstractButton::toggled, contexto(), [this] { leerCajas(); });
        QObject::connect(no, &QAbstractButton::toggled, contexto(), [this] { leerCajas(); });
    }
    void mostrar() override
    {
        const std::optional<bool> respuesta = m_leer();
        // Only the chosen button is set; unchecking the other is left to their exclusion. A bool
        // field always gives an answer and so ends here.
        if (respuesta) {
            (*respuesta ? m_si : m_no)->setChecked(true);
            return;
        }
        // Options of one parent exclude each other: neither is chosen by lifting that a moment.
        for (QAbstractButton* opcion : {m_si, m_no}) {
            // Qt refuses to uncheck the checked button of an auto-exclusive set, so the property
            // is off while setChecked(false) runs. The former value is then put back, which leaves
            // a button that was not auto-exclusive as it was.
            const bool exclusiva = opcion->autoExclusive();
            opcion->setAutoExclusive(false);
            opcion->setChecked(false);
            opcion->setAutoExclusive(exclusiva);
        }
    }
    void tomarInstantanea() override { m_valor.tomar(m_leer()); }
    bool cambiado() const override { return m_comparacion == Comparacion::Comparado && m_valor.cambiado(m_leer()); }

private:
    void leerCajas()
    {
        // While both are checked for a moment, si wins.
        if (m_si->isChecked())
            m_escribir(true);
        else if (m_no->isChecked())
            m_escribir(false);
        else
            m_escribir(std::nullopt);
    }

    QAbstractButton* m_si;
    QAbstractButton* m_no;
    std::function<void(std::optional<bool>)> m_escribir;
    std::function<std::optional<bool>()> m_leer;
    Comparacion m_comparacion;
    Recordado<std::optional<bool>> m_valor;
};

// The bindings of a part of the window, taken as one.
class Grupo final : public Vinculo
{
public:
    // Refers to the other set without copying it, so bindings added to that set later count too.
    // The set must outlive this group and stay at its address.
    explicit Grupo(Vinculos& vinculos)
        : m_vinculos(vinculos)
    { }
    void mostrar() override { m_vinculos.mostrar(); }
    void tomarInstantanea() override { m_vinculos.tomarInstantanea(); }
    bool cambiado() const override { return m_vinculos.hayCambios(); }

private:
    Vinculos& m_vinculos;
};

} // namespace

bool mismoTexto(const QString& uno, const QString& otro)
{
    // "Calle Mayor" and "CALLE MAYOR" are the same text here; spaces and accents still make a
    // difference.
    return uno.toUpper() == otro.toUpper();
}

Vinculos::Vinculos() = default;
Vinculos::~Vinculos() = default;
// Moving hands over the pointers and leaves each binding at its address, so those captured by the
// signal connections stay good.
Vinculos::Vinculos(Vinculos&&) noexcept = default;
Vinculos& Vinculos::operator=(Vinculos&&) noexcept = default;

void Vinculos::texto(QLineEdit* caja, QString& campo, Comparacion comparacion)
{
    // The :: is needed: inside this member, texto names the overloads of Vinculos, which hide the
    // function above.
    std::unique_ptr<Texto<QLineEdit>> vinculo = ::texto(caja, campo, comparacion);
    // The captured pointer stays good after the move below, which passes on ownership and not the
    // object.
    QObject::connect(caja, &QLineEdit::textChanged, vinculo->contexto(), [v = vinculo.get()] { v->leerCaja(); });
    anadir(std::move(vinculo));
}

void Vinculos::texto(QPlainTextEdit* caja, QString& campo, Comparacion comparacion)
{
    std::unique_ptr<Texto<QPlainTextEdit>> vinculo = ::texto(caja, campo, comparacion);
    QObject::connect(caja, &QPlainTextEdit::textChanged, vinculo->contexto(), [v = vinculo.get()] { v->leerCaja(); });
    anadir(std::move(vinculo));
}

void Vinculos::texto(QComboBox* caja, QString& campo)
{
    std::unique_ptr<Texto<QComboBox>> vinculo = ::texto(caja, campo);
    // A choice from the list changes the current text, typing in an editable box the edit text.
    QObject::connect(caja, &QComboBox::currentTextChanged, vinculo->contexto(), [v = vinculo.get()] { v->leerCaja(); });
    QObject::connect(caja, &QComboBox::editTextChanged, vinculo->contexto(), [v = vinculo.get()] { v->leerCaja(); });
    anadir(std::move(vinculo));
}

void Vinculos::marca(QAbstractButton* caja, bool& campo)
{
    anadir(std::make_unique<Marca>(caja, campo));
}

void Vinculos::opciones(QAbstractButton* si, QAbstractButton* no, bool& campo)
{
    // Neither chosen leaves the answer as it was.
    anadir(std::make_unique<Opciones>(
        si, no,
        [&campo](std::optional<bool> respuesta) {
            if (respuesta)
                campo = *respuesta;
        },
        [&campo] { return std::optional<bool>(campo); }, Comparacion::Comparado));
}

void Vinculos::opciones(QAbstractButton* si, QAbstractButton* no, std::optional<bool>& campo, Comparacion comparacion)
{
    anadir(std::make_unique<Opciones>(
        si, no, [&campo](std::optional<bool> respuesta) { campo = respuesta; }, [&campo] { return campo; },
        comparacion));
}

void Vinculos::anadir(std::unique_ptr<Vinculo> vinculo)
{
    m_vinculos.push_back(std::move(vinculo));
}

void Vinculos::incluir(Vinculos& otros)
{
    // A set must not include itself, directly or through another, or showing it would never end.
    anadir(std::make_unique<Grupo>(otros));
}

void Vinculos::mostrar() const
{
    // Boxes are set in the order they were bound, and a handler run by one still finds the old
    // contents in those after it.
    for (const std::unique_ptr<Vinculo>& vinculo : m_vinculos)
        vinculo->mostrar();
}

void Vinculos::tomarInstantanea()
{
    for (const std::unique_ptr<Vinculo>& vinculo : m_vinculos)
        vinculo->tomarInstantanea();
}

bool Vinculos::hayCambios() const
{
    // Stops at the first changed binding; a set without bindings has no changes.
    for (const std::unique_ptr<Vinculo>& vinculo : m_vinculos) {
        if (vinculo->cambiado())
            return true;
    }
    return false;
}

namespace vinculos {

void alCambiar(QLineEdit* caja, QObject* contexto, std::function<void(const QString&)> aplicar)
{
    // Applied first to the text already in the box, while aplicar is still whole: the connection
    // below moves it away.
    aplicar(caja->text());
    QObject::connect(caja, &QLineEdit::textChanged, contexto,
                     [caja, aplicar = std::move(aplicar)] { aplicar(caja->text()); });
}

void ponerTexto(QLineEdit* caja, const QString& texto)
{
    if (auto* fecha = qobject_cast<platform::ui::MaskedDateEdit*>(caja))
        fecha->setMasked();
    caja->setText(texto);
}

namespace detalle {

QString textoMostrado(const QLineEdit* caja)
{
    if (const auto* fecha = qobject_cast<const platform::ui::MaskedDateEdit*>(caja))
        return fecha->maskedText();
    return caja->text();
}

void admitir(QLineEdit* caja, const QString& texto)
{
    admitirEn(caja, texto);
}

void mostrarGuardado(QLineEdit* caja, const QString& texto)
{
    if (auto* fecha = qobject_cast<platform::ui::MaskedDateEdit*>(caja))
        fecha->showStoredText(texto);
    else
        caja->setText(texto);
}

bool muestraGuardado(const QLineEdit* caja, const QString& texto)
{
    const bool fecha = qobject_cast<const platform::ui::MaskedDateEdit*>(caja) != nullptr;
    // For a date box an empty stored text counts as shown when the box displays Blank. Any other
    // text, such as 'pronto', must be displayed exactly as it is.
    const QString mostrado = fecha && texto.isEmpty() ? platform::ui::MaskedDateEdit::Blank : texto;
    return caja->displayText() == mostrado;
}

} // namespace detalle

} // namespace vinculos
