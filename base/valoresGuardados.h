#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// A stored value that its field's type cannot read: a date column holding '31/02/2008', 'pronto'
// or an empty text, a whole-number column holding '12A' or 12.5, an amount '1,234.50', as an
// earlier program, another tool or a migrated database left it. Its field reads as none; the value
// is kept exactly as it was read, its storage class included, shown in its box as its text and
// written back unchanged while the box shows that text. Any other text in the box drops it, and
// from then on the field's own value and check apply.
class ValorGuardado
{
public:
    explicit ValorGuardado(QVariant leido)
        : m_leido(std::move(leido))
    { }

    // The text its box shows.
    QString texto() const { return m_leido.toString(); }
    // What a save writes back: the value as it was read.
    const QVariant& valor() const { return m_leido; }
    // Whether a box whose text is textoCaja still shows it unchanged.
    bool mostradoEn(const QString& textoCaja) const { return textoCaja == texto(); }

    friend bool operator==(const ValorGuardado&, const ValorGuardado&) = default;

private:
    QVariant m_leido;
};

namespace valoresGuardados {

// Reads a stored value with leer, which gives an empty std::optional for a value it cannot read:
// the value read, or none with the stored value kept in guardado. Null reads as none and keeps
// nothing.
template<typename Leer>
auto leer(const QVariant& leido, Leer&& leer, std::optional<ValorGuardado>& guardado) -> decltype(leer(leido))
{
    guardado.reset();
    if (!leido.isValid() || leido.isNull())
        return {};
    auto valor = leer(leido);
    if (!valor)
        guardado.emplace(leido);
    return valor;
}

// What a field's column is written: the stored value kept, or valor.
inline QVariant paraGuardar(const std::optional<ValorGuardado>& guardado, QVariant valor)
{
    return guardado ? guardado->valor() : std::move(valor);
}

} // namespace valoresGuardados

// The stored values of one record's typed fields that their types cannot read, each under its
// field's column. The record's load reads its typed columns through leer(); its save writes each
// through paraGuardar(); a box bound with its column (Vinculos::valor) drops the value when the
// user types something else.
class ValoresGuardados
{
public:
    // Reads columna's stored value as valoresGuardados::leer does, keeping here what leer cannot
    // read and dropping what columna kept before.
    template<typename Leer> auto leer(const QString& columna, const QVariant& leido, Leer&& leer)
    {
        std::optional<ValorGuardado> guardado;
        auto valor = valoresGuardados::leer(leido, std::forward<Leer>(leer), guardado);
        poner(columna, std::move(guardado));
        return valor;
    }

    void conservar(const QString& columna, ValorGuardado valor) { m_valores.insert(columna, std::move(valor)); }
    // The value kept for columna, or none, which keeps nothing.
    void poner(const QString& columna, std::optional<ValorGuardado> valor);
    std::optional<ValorGuardado> de(const QString& columna) const;
    bool contiene(const QString& columna) const { return m_valores.contains(columna); }
    void soltar(const QString& columna) { m_valores.remove(columna); }
    void vaciar() { m_valores.clear(); }
    // What columna is written: the stored value kept, or valor.
    QVariant paraGuardar(const QString& columna, QVariant valor) const;

    friend bool operator==(const ValoresGuardados&, const ValoresGuardados&) = default;

private:
    QMap<QString, ValorGuardado> m_valores;
};
