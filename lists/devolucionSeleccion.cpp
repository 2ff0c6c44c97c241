#include "lists/devolucionSeleccion.h"

#include "lists/consultaListas.h"
#include "platform/core/error.h"

#include <QDate>

namespace devolucionSeleccion {

namespace {

using namespace Qt::StringLiterals;

// The database columns the hand-back reads.
const QString Trabajo = u"Trabajo"_s;
const QString FechaVisado = u"EXPFV"_s;
const QString FechaFinObra = u"EXPFFO"_s;
const QString NumColegiado = u"NumColegiado"_s;
const QString Nombre = u"Nombre_Cli"_s;
const QString Apellidos = u"Ape_Cli"_s;
const QString Nif = u"NIF"_s;
const QString Domicilio = u"Dirección_Cli"_s;
const QString Municipio = u"Municipio_Cli"_s;
const QString Provincia = u"Provincia_Cli"_s;
const QString Descripcion = u"DESCRIPCION"_s;
const QString Ct = u"CT"_s;
const QString Cc = u"CC"_s;

// A row read by the names of its columns.
class Campos
{
public:
    Campos(const QStringList& columnas, const FilaLista& fila)
        : m_columnas(columnas)
        , m_fila(fila)
    { }

    ValorLista valor(const QString& columna) const
    {
        return m_fila.valor(consultaListas::posicionDe(m_columnas, columna));
    }
    QString texto(const QString& columna) const { return textoDe(valor(columna)); }
    std::optional<QDate> fecha(const QString& columna) const
    {
        const ValorLista leido = valor(columna);
        const QDate* fecha = std::get_if<QDate>(&leido);
        return fecha ? std::optional<QDate>(*fecha) : std::nullopt;
    }
    std::optional<qint64> entero(const QString& columna) const
    {
        const ValorLista leido = valor(columna);
        const qint64* numero = std::get_if<qint64>(&leido);
        return numero ? std::optional<qint64>(*numero) : std::nullopt;
    }
    // A figure in cents: a stored number, or a text that reads as one.
    std::optional<Importe> importe(const QString& columna) const
    {
        const ValorLista leido = valor(columna);
        if (const double* numero = std::get_if<double>(&leido))
            return Importe::redondear(*numero);
        if (const qint64* numero = std::get_if<qint64>(&leido))
            return Importe::guardado(QVariant(*numero));
        if (const QString* texto = std::get_if<QString>(&leido))
            return Importe::guardado(QVariant(*texto));
        return std::nullopt;
    }

private:
    const QStringList& m_columnas;
    const FilaLista& m_fila;
};

const FilaLista& elegida(const Seleccion& seleccion)
{
    if (!seleccion.elegida)
        throw platform::Error(platform::errors::ItemNotFound, QStringLiteral("No hay ninguna fila seleccionada."));
    return *seleccion.elegida;
}

seleccion::Proyecto proyectoDe(const Seleccion& s, const FilaLista& fila)
{
    const Campos campos(s.columnas, fila);
    return {codigoDeRegistro(fila), campos.texto(Trabajo), true, campos.fecha(FechaVisado), campos.fecha(FechaFinObra)};
}

seleccion::Persona personaDe(const Seleccion& s, const FilaLista& fila)
{
    const Campos campos(s.columnas, fila);
    seleccion::Persona persona;
    persona.referencia
        = {tipoLista::datos(s.tipoLista).persona.value_or(TipoPersona::Arquitecto), codigoDeRegistro(fila)};
    persona.numeroColegiado = campos.entero(NumColegiado);
    persona.nombrePropio = campos.texto(Nombre);
    persona.apellidos = campos.texto(Apellidos);
    persona.nif = campos.texto(Nif);
    persona.domicilio = campos.texto(Domicilio);
    persona.municipio = campos.texto(Municipio);
    persona.provincia = campos.texto(Provincia);
    persona.nombre = (persona.nombrePropio + u' ' + persona.apellidos).trimmed();
    return persona;
}

seleccion::Coste costeDe(const Seleccion& s, const FilaLista& fila)
{
    const Campos campos(s.columnas, fila);
    return {campos.texto(Descripcion), true, campos.importe(Ct), campos.importe(Cc)};
}

} // namespace

Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& s)
{
    using seleccion::Respuesta;
    Respuesta respuesta = Respuesta::Aceptada;
    if (receptor.espera<QList<seleccion::Persona>>()) {
        QList<seleccion::Persona> personas;
        for (const FilaLista& fila : s.marcadas)
            personas.append(personaDe(s, fila));
        respuesta = receptor.entregar(personas);
    } else if (receptor.espera<seleccion::Proyecto>()) {
        respuesta = receptor.entregar(proyectoDe(s, elegida(s)));
    } else if (receptor.espera<seleccion::Persona>()) {
        respuesta = receptor.entregar(personaDe(s, elegida(s)));
    } else if (receptor.espera<seleccion::Coste>()) {
        respuesta = receptor.entregar(costeDe(s, elegida(s)));
    }
    return respuesta == Respuesta::Rechazada ? Resultado::Rechazada : Resultado::Devuelta;
}

FilaLista filaDePersona(const QStringList& columnas, const seleccion::Persona& persona)
{
    const auto valor = [&](const QString& columna) -> ValorLista {
        const auto es = [&](const QString& nombre) {
            return columna.compare(nombre, Qt::CaseInsensitive) == 0;
        };
        if (es(NumColegiado))
            return persona.numeroColegiado ? ValorLista(*persona.numeroColegiado) : ValorLista();
        if (es(Nombre))
            return persona.nombrePropio;
        if (es(Apellidos))
            return persona.apellidos;
        if (es(Nif))
            return persona.nif;
        if (es(Domicilio))
            return persona.domicilio;
        if (es(Municipio))
            return persona.municipio;
        if (es(Provincia))
            return persona.provincia;
        return {};
    };
    FilaLista fila;
    fila.codigo = persona.codigo();
    for (const QString& columna : columnas)
        fila.valores.append(valor(columna));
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
