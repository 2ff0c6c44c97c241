#pragma once

#include <QString>

#include <optional>

// A person of the program is its kind and its code: two people of different kinds may share a code
// (and a name), never a kind and a code. Windows keep this pair for every person slot, and the
// stored rows name the kind with the two letters below.
enum class TipoPersona { Arquitecto, Aparejador, Contratista, Cliente };

struct ReferenciaPersona
{
    TipoPersona tipo = TipoPersona::Arquitecto;
    qint32 codigo = 0;

    friend bool operator==(const ReferenciaPersona&, const ReferenciaPersona&) = default;
};

namespace persona {

// "AR", "AT", "CO", "CL": the kind as the impreso tables store it.
inline QString siglas(TipoPersona tipo)
{
    switch (tipo) {
    case TipoPersona::Arquitecto:
        return QStringLiteral("AR");
    case TipoPersona::Aparejador:
        return QStringLiteral("AT");
    case TipoPersona::Contratista:
        return QStringLiteral("CO");
    case TipoPersona::Cliente:
        return QStringLiteral("CL");
    }
    return {};
}

// The kind of stored letters, in any case and with blanks around them; nullopt for anything else.
inline std::optional<TipoPersona> tipoDeSiglas(const QString& texto)
{
    const QString siglas = texto.trimmed().toUpper();
    if (siglas == QLatin1String("AR"))
        return TipoPersona::Arquitecto;
    if (siglas == QLatin1String("AT"))
        return TipoPersona::Aparejador;
    if (siglas == QLatin1String("CO"))
        return TipoPersona::Contratista;
    if (siglas == QLatin1String("CL"))
        return TipoPersona::Cliente;
    return std::nullopt;
}

} // namespace persona
