#include "lists/devolucionSeleccion.h"

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "lists/datosSeleccion.h"
#include "platform/core/error.h"

#include <QDate>

#include <limits>

namespace devolucionSeleccion {

namespace {

const FilaLista& elegida(const Seleccion& seleccion)
{
    if (!seleccion.elegida)
        throw platform::Error(platform::errors::ItemNotFound, QStringLiteral("No hay ninguna fila seleccionada."));
    return *seleccion.elegida;
}

// The row's code as the number the impreso windows keep, in decimal.
qint64 codigoNumerico(const FilaLista& fila)
{
    bool esNumero = false;
    const qint64 codigo = fila.codigo().toLongLong(&esNumero);
    if (!esNumero || codigo < std::numeric_limits<qint32>::min() || codigo > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: la clave '%1' no es un código.").arg(fila.clave));
    return codigo;
}

QString importe(const QString& celda, int decimales)
{
    const std::optional<double> valor = formatoNumeros::leer(celda);
    return valor ? formatoNumeros::formatear(*valor, decimales) : QString();
}

// A date column as the list shows it ("dd/mm/yyyy"), or nullopt when empty.
std::optional<QDate> fecha(const QString& celda)
{
    const QDate leida = QDate::fromString(celda.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return leida.isValid() ? std::optional<QDate>(leida) : std::nullopt;
}

seleccion::Proyecto proyectoDe(const FilaLista& fila)
{
    return {qint32(codigoNumerico(fila)), fila.texto(1), true, fecha(fila.texto(5)), fecha(fila.texto(6))};
}

seleccion::Persona personaDe(TipoLista tipoLista, const FilaLista& fila)
{
    const qint32 codigo = qint32(codigoNumerico(fila));
    return {{tipoLista::datos(tipoLista).persona.value_or(TipoPersona::Arquitecto), codigo},
            nombrePersona(tipoLista, fila),
            fila.textos};
}

seleccion::Coste costeDe(const FilaLista& fila)
{
    return {fila.texto(2), true, importe(fila.texto(3), 2), importe(fila.texto(4), 2)};
}

} // namespace

Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& s)
{
    using seleccion::Respuesta;
    Respuesta respuesta = Respuesta::Aceptada;
    if (receptor.espera<QList<seleccion::Persona>>()) {
        QList<seleccion::Persona> personas;
        for (const FilaLista& fila : s.marcadas)
            personas.append(personaDe(s.tipoLista, fila));
        respuesta = receptor.entregar(personas);
    } else if (receptor.espera<seleccion::Proyecto>()) {
        respuesta = receptor.entregar(proyectoDe(elegida(s)));
    } else if (receptor.espera<seleccion::Persona>()) {
        respuesta = receptor.entregar(personaDe(s.tipoLista, elegida(s)));
    } else if (receptor.espera<seleccion::Coste>()) {
        respuesta = receptor.entregar(costeDe(elegida(s)));
    }
    return respuesta == Respuesta::Rechazada ? Resultado::Rechazada : Resultado::Devuelta;
}

QString nombrePersona(TipoLista tipoLista, const FilaLista& fila)
{
    // Clients and contractors show the first name in the row's own text, the other people lists
    // their registration number.
    const std::optional<TipoPersona> persona = tipoLista::datos(tipoLista).persona;
    const bool conColegiado = persona != TipoPersona::Cliente && persona != TipoPersona::Contratista;
    const int primera = conColegiado ? 1 : 0;
    return (fila.texto(primera) + u' ' + fila.texto(primera + 1)).trimmed();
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
