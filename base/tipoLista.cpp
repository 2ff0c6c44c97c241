/*
 * Holds one constant table with the facts of each kind of list and answers from it. datos()
 * indexes the table by the enumerator's value, and the key and the two predicates are read from
 * the row found. The rows must therefore follow the order of the enumeration. The table is built
 * on the first call and stays until the program ends, so the references handed out remain good.
 */
#include "base/tipoLista.h"

#include <array>

using namespace Qt::StringLiterals;

namespace tipoLista {

namespace {

using enum TipoLista;

// Counted from the last enumerator: a kind added after it must take its place here, or at() throws
// for it.
constexpr std::size_t Numero = std::size_t(DatosComunicadoDireccionYCoordinador) + 1;

Datos arquitectos(TipoLista tipo, const QString& clave, TipoArquitecto cuales = TipoArquitecto::Todos)
{
    return {tipo, clave, TipoPersona::Arquitecto, cuales, u"frmArquitecto"_s, u"arquitecto"_s};
}

Datos impresos(TipoLista tipo, const QString& clave)
{
    return {tipo, clave, std::nullopt, TipoArquitecto::Todos, {}, {}};
}

// In the order of the enumeration, so that a kind's facts are at its own position.
const std::array<Datos, Numero>& tabla()
{
    static const std::array<Datos, Numero> todas {{
        {Proyectos, u"PROYECTOS_A"_s, std::nullopt, TipoArquitecto::Todos, u"frmProyecto"_s, u"proyecto"_s},
        arquitectos(Arquitectos, u"ARQUITECTOS"_s),
        arquitectos(ArquitectosSimple, u"ARQUITECTOS_SIMPLE"_s, TipoArquitecto::Personas),
        arquitectos(ArquitectosSociedad, u"ARQUITECTOS_SOCIEDAD"_s, TipoArquitecto::Sociedades),
        arquitectos(ArquitectosAutores, u"ARQUITECTOS_AUTORES"_s),
        arquitectos(CoordinadorSS, u"COORDINADOR_SS"_s),
        {Aparejadores, u"APAREJADORES"_s, TipoPersona::Aparejador, TipoArquitecto::Todos, u"frmAparejador"_s,
         u"arquitecto técnico"_s},
        {Contratistas, u"CONTRATISTAS"_s, TipoPersona::Contratista, TipoArquitecto::Todos, u"frmContratista"_s,
         u"contratista"_s},
        {Clientes, u"CLIENTES"_s, TipoPersona::Cliente, TipoArquitecto::Todos, u"frmCliente"_s, u"cliente"_s},
        {Costes, u"COSTES"_s, std::nullopt, TipoArquitecto::Todos, u"frmAddModCosteReferencia"_s, u"coste"_s},
        impresos(DatosA1B2, u"DATOSA1B2"_s),
        impresos(DatosA2, u"DATOSA2"_s),
        impresos(DatosA3, u"DATOSA3"_s),
        impresos(DatosA4A5, u"DATOSA4A5"_s),
        impresos(DatosB1B3B4, u"DATOSB1B3B4"_s),
        impresos(DatosB4, u"DATOSB4"_s),
        impresos(DatosCoordinadorSeguridadYSalud, u"DATOSCOORDINADOR_SEGURIDAD_Y_SALUD"_s),
        impresos(DatosFinObra, u"DATOSFINOBRA"_s),
        impresos(DatosCertificado, u"DATOSCERTIFICADO"_s),
        impresos(DatosComunicadoDireccionYCoordinador, u"DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR"_s),
    }};
    return todas;
}

} // namespace

const Datos& datos(TipoLista tipo)
{
    const Datos& hallados = tabla().at(std::size_t(tipo));
    // A row left out shifts the later ones and leaves the last with tipo Proyectos; this stops a
    // debug build there.
    Q_ASSERT(hallados.tipo == tipo);
    return hallados;
}

QString clave(TipoLista tipo)
{
    return datos(tipo).clave;
}

bool esDeRegistros(TipoLista tipo)
{
    // Proyectos is named apart because its row has no persona. Costes has none either and is in
    // neither group.
    return tipo == Proyectos || datos(tipo).persona.has_value();
}

bool esDeImpresos(TipoLista tipo)
{
    // The empty ventana is what marks an impreso row.
    return datos(tipo).ventana.isEmpty();
}

} // namespace tipoLista
