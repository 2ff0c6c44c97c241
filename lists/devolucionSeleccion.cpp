/*
 * Turns what was picked in a list into the one value the asking window's receiver expects, and
 * describes the window that creates a new record. entregar asks the receiver for its type, takes
 * the ticked rows for a list of people or the selected row otherwise, and has leer run the
 * matching reader of the list's owner. filaDePersona goes the opposite way, from a person to a
 * row.
 */
#include "lists/devolucionSeleccion.h"

#include "lists/consultaListas.h"
#include "platform/core/error.h"

#include <functional>

namespace devolucionSeleccion {

namespace {

using namespace Qt::StringLiterals;

// The reference points into seleccion, so it must not outlive that object.
const FilaLista& elegida(const Seleccion& seleccion)
{
    if (!seleccion.elegida)
        throw platform::Error(platform::errors::ItemNotFound, QStringLiteral("No hay ninguna fila seleccionada."));
    return *seleccion.elegida;
}

// The owner's reading of a row, or an error when the owner of the list's records hands back no
// value of that kind.
template<typename Valor>
Valor leer(const std::function<Valor(const consultaListas::CamposFila&)>& lectura, const Seleccion& s,
           const FilaLista& fila)
{
    // Calling an empty std::function would throw std::bad_function_call; this check raises a
    // platform::Error that names the list.
    if (!lectura)
        throw platform::Error(
            platform::errors::DatabaseCommand,
            QStringLiteral("La lista '%1' no devuelve lo que se le pide.").arg(tipoLista::clave(s.tipoLista)));
    return lectura(consultaListas::CamposFila(s.columnas, fila));
}

} // namespace

Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& s)
{
    using seleccion::Respuesta;
    // Stays Aceptada when the receiver expects none of the types tested below, which gives
    // Devuelta.
    Respuesta respuesta = Respuesta::Aceptada;
    if (receptor.espera<QList<seleccion::Persona>>()) {
        // With no ticked rows the receiver gets an empty list; the selected row does not stand in
        // for them.
        QList<seleccion::Persona> personas;
        for (const FilaLista& fila : s.marcadas)
            personas.append(leer(s.devolucion.persona, s, fila));
        respuesta = receptor.entregar(personas);
    } else if (receptor.espera<seleccion::Proyecto>()) {
        respuesta = receptor.entregar(leer(s.devolucion.proyecto, s, elegida(s)));
    } else if (receptor.espera<seleccion::Persona>()) {
        respuesta = receptor.entregar(leer(s.devolucion.persona, s, elegida(s)));
    } else if (receptor.espera<seleccion::Coste>()) {
        respuesta = receptor.entregar(leer(s.devolucion.coste, s, elegida(s)));
    }
    return respuesta == Respuesta::Rechazada ? Resultado::Rechazada : Resultado::Devuelta;
}

FilaLista filaDePersona(const consultaListas::DevolucionFila& devolucion, const QStringList& columnas,
                        const seleccion::Persona& persona)
{
    FilaLista fila;
    fila.codigo = persona.codigo();
    // One value per column, Null without a reader, keeps positions aligned with columnas.
    for (const QString& columna : columnas)
        fila.valores.append(devolucion.columnaDePersona ? devolucion.columnaDePersona(columna, persona) : ValorLista());
    return fila;
}

std::optional<VentanaAlta> ventanaAlta(TipoLista tipoLista)
{
    const tipoLista::Datos& datos = tipoLista::datos(tipoLista);
    if (datos.ventana.isEmpty())
        return std::nullopt;
    VentanaAlta alta {datos.ventana, QStringLiteral("Nuevo ") + datos.singular};
    // The pick lists of persons only or companies only create an architect of that kind.
    if (datos.arquitectos == TipoArquitecto::Personas)
        alta.tipoArquitecto = FormaPersona::Fisica;
    else if (datos.arquitectos == TipoArquitecto::Sociedades)
        alta.tipoArquitecto = FormaPersona::Sociedad;
    return alta;
}

} // namespace devolucionSeleccion
