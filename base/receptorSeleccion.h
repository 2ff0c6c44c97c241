#pragma once

#include "base/importe.h"
#include "base/persona.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// What a window asks another for (a project, a person, a reference cost) comes back through a
// receiver the asking window gave: a typed member of its own, held through the asking window's
// QPointer, so that a window that has closed meanwhile receives nothing.
namespace seleccion {

// The asking window's answer: taken, or refused with a message of its own (the person is already
// in the target list), in which case the pick list stays open for another choice.
enum class Respuesta { Aceptada, Rechazada };

struct Proyecto
{
    qint32 codigo = 0;
    QString titulo;
    // False for a project just created in the project window, which hands back its code and title
    // alone; otherwise the project's visa and end-of-works dates, when it has them.
    bool conFechas = true;
    std::optional<QDate> fechaVisado;
    std::optional<QDate> fechaFinObra;
};

struct Persona
{
    ReferenciaPersona referencia;
    // First name, one blank and surnames, trimmed (for a company, its name).
    QString nombre;
    // The registration number of an architect or technical architect; none for the other kinds.
    std::optional<qint64> numeroColegiado;
    // The person's own fields, as stored.
    QString nombrePropio;
    QString apellidos;
    QString nif;
    QString domicilio;
    QString municipio;
    QString provincia;

    qint32 codigo() const { return referencia.codigo; }
    // The registration number as a box shows it; empty when there is none.
    QString numero() const { return numeroColegiado ? QString::number(*numeroColegiado) : QString(); }
};

// A reference cost for a use row: its description and, when chosen from the list, its Ct and Cc in
// cents, as the use row shows them (none for a cost stored without one). A cost just created hands
// back its description alone.
struct Coste
{
    QString descripcion;
    bool conImportes = true;
    std::optional<Importe> ct;
    std::optional<Importe> cc;
};

// Given by the asking window, set once for each target (the project band, a person slot, a use
// row). Empty: nothing is handed back.
class Receptor
{
public:
    template<typename Valor> using Aplicar = std::function<Respuesta(const Valor&)>;

    Receptor() = default;

    // A member function of ventana receives the value; one that returns nothing always takes it.
    template<typename Ventana, typename R, typename Valor>
    static Receptor de(Ventana* ventana, R (Ventana::*aplicar)(const Valor&))
    {
        return con<Valor>(ventana, [ventana, aplicar](const Valor& valor) { return (ventana->*aplicar)(valor); });
    }
    // The same through a callable, for targets with an index of their own.
    template<typename Valor, typename F> static Receptor con(QObject* ventana, F aplicar)
    {
        Receptor receptor;
        receptor.m_ventana = ventana;
        receptor.m_aplicar
            = std::make_shared<const Destino>(Aplicar<Valor>([aplicar = std::move(aplicar)](const Valor& valor) {
                  if constexpr (std::is_void_v<std::invoke_result_t<F, const Valor&>>) {
                      aplicar(valor);
                      return Respuesta::Aceptada;
                  } else {
                      return aplicar(valor);
                  }
              }));
        return receptor;
    }

    // A record created from the pick list is not handed back through this receiver (it is stored
    // only).
    Receptor sinAltas() const
    {
        Receptor copia(*this);
        copia.m_recibeAltas = false;
        return copia;
    }
    bool recibeAltas() const { return m_recibeAltas; }

    // True when the receiver was given at all, whether or not its window is still open.
    bool indicado() const { return m_aplicar != nullptr; }
    // True when it takes values of that type.
    template<typename Valor> bool espera() const
    {
        return m_aplicar && std::holds_alternative<Aplicar<Valor>>(*m_aplicar);
    }
    // The asking window, or nullptr once it has closed.
    QObject* ventana() const { return m_ventana.data(); }

    // Hands valor to the asking window. A window that has closed, or a receiver of another type,
    // takes nothing, and the answer is Aceptada: the one who asked is served.
    template<typename Valor> Respuesta entregar(const Valor& valor) const
    {
        if (!m_ventana || !espera<Valor>())
            return Respuesta::Aceptada;
        return std::get<Aplicar<Valor>>(*m_aplicar)(valor);
    }

private:
    using Destino = std::variant<Aplicar<Proyecto>, Aplicar<Persona>, Aplicar<QList<Persona>>, Aplicar<Coste>>;

    QPointer<QObject> m_ventana;
    // Shared by the copies of a receiver: copying one copies no function.
    std::shared_ptr<const Destino> m_aplicar;
    bool m_recibeAltas = true;
};

} // namespace seleccion
