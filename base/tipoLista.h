#pragma once

#include "base/persona.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Which architects a list or a listing takes: persons and companies, only persons or only
// companies (the esS flag of OTROS).
enum class TipoArquitecto { Todos, Personas, Sociedades };

// The kinds of list of the maintenance list and the pick list: people and projects, reference
// costs, and the stored impresos of each history table. What each one reads is registered by the
// owner of its records (lists/consultaListas, informes/consultasListados, base/propietariosRegistros).
enum class TipoLista {
    Proyectos,
    Arquitectos,
    ArquitectosSimple,
    ArquitectosSociedad,
    ArquitectosAutores,
    CoordinadorSS,
    Aparejadores,
    Contratistas,
    Clientes,
    Costes,
    DatosA1B2,
    DatosA2,
    DatosA3,
    DatosA4A5,
    DatosB1B3B4,
    DatosB4,
    DatosCoordinadorSeguridadYSalud,
    DatosFinObra,
    DatosCertificado,
    DatosComunicadoDireccionYCoordinador,
};
Q_DECLARE_METATYPE(TipoLista)

namespace tipoLista {

// What the program knows of a kind of list, in one place.
struct Datos
{
    TipoLista tipo;
    // The kind's key as messages and the error log name it ("ARQUITECTOS", "DATOSA2"…).
    QString clave;
    // People lists: the kind of the people listed.
    std::optional<TipoPersona> persona;
    // Architect lists: persons, companies or both.
    TipoArquitecto arquitectos = TipoArquitecto::Todos;
    // The record window that creates (and, from the maintenance list, edits) its records, and the
    // record as its captions name it ("Nuevo arquitecto técnico"); empty for the impreso lists.
    QString ventana;
    QString singular;
};

const Datos& datos(TipoLista tipo);

QString clave(TipoLista tipo);

// People and projects: the lists of records, whose listings and exports work.
bool esDeRegistros(TipoLista tipo);

// The stored impresos of a history table.
bool esDeImpresos(TipoLista tipo);

} // namespace tipoLista
