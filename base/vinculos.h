#pragma once

#include "base/valoresGuardados.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// One field of a window's record bound to the box that shows it, both ways: mostrar() shows the
// field in its box, and every change of the box, typed or set by the program, is written into the
// field at once. The binding also remembers the field as it was loaded (or last stored) and tells
// whether it differs now.
class Vinculo
{
public:
    virtual ~Vinculo() = default;

    virtual void mostrar() = 0;
    // Remembers the field as it stands now.
    virtual void tomarInstantanea() = 0;
    // True when the field differs from what tomarInstantanea() remembered (from its empty value
    // while nothing was remembered).
    virtual bool cambiado() const = 0;

    // What the binding's connections to its boxes hang on: they end with the binding, which a box
    // may outlive (the bindings of a window declared afresh).
    QObject* contexto() { return &m_contexto; }

private:
    QObject m_contexto;
};

// How a typed field (a number, a date, an amount) is shown in its box and read from it, parsed
// once at each change of the box, and when two of its values are the same value.
template<typename T> struct Formato
{
    std::function<QString(const T&)> mostrar;
    std::function<T(const QString&)> leer;
    std::function<bool(const T&, const T&)> igual = std::equal_to<T>();
};

// Where a typed field's stored value that its type cannot read is kept (ValorGuardado): the
// record's ValoresGuardados and the field's column. While the box shows that value's text
// unchanged, the field's value is its type's empty value and the stored value is written back as
// it was; any other text in the box drops it.
struct GuardadoDelCampo
{
    ValoresGuardados* valores = nullptr;
    QString columna;
};

// Whether the unsaved-changes check compares a field: a field the window shows and stores, but
// whose change alone the window does not ask about, is not compared.
enum class Comparacion {
    Comparado,
    NoComparado,
};

// Texts compare untrimmed and in capitals: a change of letter case alone is no change, while an
// added blank is one.
bool mismoTexto(const QString& uno, const QString& otro);

// The bindings of one window's record: one declaration per field. The record's fields must live as
// long as their boxes (members of the boxes' window). The window's load sets the record and then
// calls mostrar(); the window reads the record, never the boxes. The unsaved-changes check is
// tomarInstantanea() after the load and after each store, and hayCambios() at the closing.
class Vinculos
{
public:
    Vinculos();
    ~Vinculos();
    Vinculos(Vinculos&&) noexcept;
    Vinculos& operator=(Vinculos&&) noexcept;

    // Texts, as the box shows them (an editable combo box: its current text, chosen or typed). A
    // text that only names a value the record keeps apart (a chosen person's name beside the
    // person's code) is not compared: the value is.
    void texto(QLineEdit* caja, QString& campo, Comparacion comparacion = Comparacion::Comparado);
    void texto(QPlainTextEdit* caja, QString& campo, Comparacion comparacion = Comparacion::Comparado);
    void texto(QComboBox* caja, QString& campo);
    // A check box.
    void marca(QAbstractButton* caja, bool& campo);
    // An option pair: si chosen is true, no chosen is false; an optional field with neither chosen
    // has no value, and shown without a value leaves both unchosen.
    void opciones(QAbstractButton* si, QAbstractButton* no, bool& campo);
    void opciones(QAbstractButton* si, QAbstractButton* no, std::optional<bool>& campo,
                  Comparacion comparacion = Comparacion::Comparado);
    // A typed field in a one-line box; see GuardadoDelCampo for a stored value its type cannot
    // read.
    template<typename T>
    void valor(QLineEdit* caja, T& campo, Formato<T> formato, GuardadoDelCampo guardado = {},
               Comparacion comparacion = Comparacion::Comparado);
    // A value of the record that no box of its own shows (a chosen code, a list's rows): only
    // compared.
    template<typename T>
    void propio(const T& campo,
                std::type_identity_t<std::function<bool(const T&, const T&)>> igual = std::equal_to<T>());
    void anadir(std::unique_ptr<Vinculo> vinculo);
    // The bindings of a part of the window that keeps its own record (a block of boxes shown
    // twice), shown and compared with these; otros must live as long as these.
    void incluir(Vinculos& otros);

    // Shows every field in its box, in the order they were declared.
    void mostrar() const;
    void tomarInstantanea();
    // True at the first field that differs from its snapshot.
    bool hayCambios() const;

private:
    std::vector<std::unique_ptr<Vinculo>> m_vinculos;
};

namespace vinculos {

// Runs aplicar with the box's whole text now and at each change of the box while contexto lives. The
// box's text, not the signal's: a change made while the signal is on its way (a limit that cuts what
// was pasted) is told first, and the older text would follow it.
void alCambiar(QLineEdit* caja, QObject* contexto, std::function<void(const QString&)> aplicar);

// Sets a box's text as the program shows a value in it (a date box's under its mask).
void ponerTexto(QLineEdit* caja, const QString& texto);

namespace detalle {

// A field the window stores is shown whole: a stored text longer than what may be typed in its box
// (written by another program, or before the box had its limit) is the practice's, and the box's
// limit widens to it. It then goes back as it was unless the user edits it. A text that only names
// a value kept apart (Comparacion::NoComparado) shows as its box allows.
void admitir(QLineEdit* caja, const QString& texto);
// The text a typed field reads from its box: a date box's as shown, its unfilled places included.
QString textoMostrado(const QLineEdit* caja);
// A stored text shows in a date box under its mask where it can, and the box tells whether it
// still shows it unchanged.
void mostrarGuardado(QLineEdit* caja, const QString& texto);
bool muestraGuardado(const QLineEdit* caja, const QString& texto);

// A field remembered at the snapshot and compared with its current value.
template<typename T> class Recordado
{
public:
    explicit Recordado(std::function<bool(const T&, const T&)> igual)
        : m_igual(std::move(igual))
    { }
    void tomar(const T& actual) { m_antes = actual; }
    bool cambiado(const T& actual) const { return !m_igual(m_antes.value_or(T {}), actual); }

private:
    std::function<bool(const T&, const T&)> m_igual;
    std::optional<T> m_antes;
};

template<typename T> class Tipado final : public Vinculo
{
public:
    Tipado(QLineEdit* caja, T& campo, Formato<T> formato, GuardadoDelCampo guardado, Comparacion comparacion)
        : m_caja(caja)
        , m_campo(campo)
        , m_formato(std::move(formato))
        , m_guardado(std::move(guardado))
        , m_comparacion(comparacion)
        , m_valor(m_formato.igual)
    {
        alCambiar(caja, contexto(), [this](const QString&) {
            m_campo = m_formato.leer(textoMostrado(m_caja));
            const std::optional<QString> guardado = textoGuardado();
            if (guardado && !muestraGuardado(m_caja, *guardado))
                m_guardado.valores->soltar(m_guardado.columna);
        });
    }

    void mostrar() override
    {
        const std::optional<QString> guardado = textoGuardado();
        const QString texto = guardado ? *guardado : m_formato.mostrar(m_campo);
        if (m_comparacion == Comparacion::Comparado)
            admitir(m_caja, texto);
        if (guardado)
            mostrarGuardado(m_caja, texto);
        else
            ponerTexto(m_caja, texto);
    }
    void tomarInstantanea() override
    {
        m_valor.tomar(m_campo);
        m_textoAntes = textoGuardado();
    }
    bool cambiado() const override
    {
        return m_comparacion == Comparacion::Comparado
            && (m_valor.cambiado(m_campo) || m_textoAntes != textoGuardado());
    }

private:
    std::optional<QString> textoGuardado() const
    {
        if (!m_guardado.valores)
            return std::nullopt;
        const std::optional<ValorGuardado> guardado = m_guardado.valores->de(m_guardado.columna);
        return guardado ? std::optional<QString>(guardado->texto()) : std::nullopt;
    }

    QLineEdit* m_caja;
    T& m_campo;
    Formato<T> m_formato;
    GuardadoDelCampo m_guardado;
    Comparacion m_comparacion;
    Recordado<T> m_valor;
    std::optional<QString> m_textoAntes;
};

template<typename T> class Propio final : public Vinculo
{
public:
    Propio(const T& campo, std::function<bool(const T&, const T&)> igual)
        : m_campo(campo)
        , m_valor(std::move(igual))
    { }
    void mostrar() override { }
    void tomarInstantanea() override { m_valor.tomar(m_campo); }
    bool cambiado() const override { return m_valor.cambiado(m_campo); }

private:
    const T& m_campo;
    Recordado<T> m_valor;
};

} // namespace detalle

} // namespace vinculos

template<typename T>
void Vinculos::valor(QLineEdit* caja, T& campo, Formato<T> formato, GuardadoDelCampo guardado, Comparacion comparacion)
{
    anadir(std::make_unique<vinculos::detalle::Tipado<T>>(caja, campo, std::move(formato), std::move(guardado),
                                                          comparacion));
}

template<typename T>
void Vinculos::propio(const T& campo, std::type_identity_t<std::function<bool(const T&, const T&)>> igual)
{
    anadir(std::make_unique<vinculos::detalle::Propio<T>>(campo, std::move(igual)));
}
