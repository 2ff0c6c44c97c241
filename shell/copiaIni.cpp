/*
 * Decides whether the contents of an "inicio.ini" are ones the program can start with. leer reads
 * the file within a size limit and hands its bytes to comprobar, which checks each line against
 * the table of known keys and then looks for the keys the start needs. The kind stored with a key
 * selects the checks made on its value. The first problem found ends the check and comes back as a
 * Spanish phrase for the user; no value means no problem.
 */
#include "shell/copiaIni.h"

#include "base/conversiones.h"
#include "base/ficheroIni.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/files/regularfile.h"
#include "platform/ini/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <array>

namespace copiaIni {

namespace {

using modFunciones::ClaveIni;

// The reader keeps at most this many characters of a value: a longer one would be read cut.
constexpr qsizetype largoMaximoValor = 254;

// What a key's value must be; problemaDelValor has one case for each kind, so a new kind needs its
// case there.
enum class Tipo {
    // A 16-bit whole number, as the start and the exit path convert it.
    Numero,
    // The database folder: a complete folder ending in "/" that exists.
    CarpetaBD,
    // A complete folder ending in "/", or empty; when it exists, a folder.
    Carpeta,
    // A complete file path, or empty; when it exists, a file.
    Documento,
};

// A known key, by section and name, together with the kind its value is checked against.
struct Clave
{
    ClaveIni clave;
    Tipo tipo;
};

// Every key the program writes into "inicio.ini" (modFunciones::claveIni), with its kind.
const std::array<Clave, 11>& clavesDelPrograma()
{
    using namespace modFunciones::claveIni;
    // Static, so the pointers that claveDelPrograma hands out into this table stay valid after the
    // call.
    static const std::array<Clave, 11> claves {{
        {inicio, Tipo::Numero},
        {copia, Tipo::Numero},
        {ruta, Tipo::CarpetaBD},
        {rutaInstalacion, Tipo::Carpeta},
        {rutaExcel, Tipo::Carpeta},
        {rutaPdf, Tipo::Carpeta},
        {plantillasContratos.at(0), Tipo::Documento},
        {plantillasContratos.at(1), Tipo::Documento},
        {plantillasContratos.at(2), Tipo::Documento},
        {plantillasContratos.at(3), Tipo::Documento},
        {plantillasContratos.at(4), Tipo::Documento},
    }};
    return claves;
}

// Section and key names match whatever their case: "RUTA" and "ruta" are the same name.
bool mismoNombre(const QString& a, QLatin1String b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool esSeccionDelPrograma(const QString& seccion)
{
    for (const Clave& conocida : clavesDelPrograma()) {
        if (mismoNombre(seccion, conocida.clave.seccion))
            return true;
    }
    return false;
}

// Both names must match the same entry, so a known key placed under another known section is not
// found and gives null.
const Clave* claveDelPrograma(const QString& seccion, const QString& clave)
{
    for (const Clave& conocida : clavesDelPrograma()) {
        if (mismoNombre(seccion, conocida.clave.seccion) && mismoNombre(clave, conocida.clave.clave))
            return &conocida;
    }
    return nullptr;
}

QString nombreDe(const ClaveIni& clave)
{
    return QStringLiteral("la clave %1 de la sección [%2]").arg(clave.clave, clave.seccion);
}

// The final slash is required because file names are appended directly to the folder: "C:/Datos"
// is refused, "C:/Datos/" is accepted. An empty value is not absolute and fails too.
bool esCarpetaCompleta(const QString& valor)
{
    return QDir::isAbsolutePath(valor) && valor.endsWith(u'/');
}

// Why valor is not of the key's kind, or nothing when it is.
std::optional<QString> problemaDelValor(const Clave& clave, const QString& valor)
{
    const QString nombre = nombreDe(clave.clave);
    // Checked first, for every kind: 254 characters pass, 255 are refused.
    if (valor.size() > largoMaximoValor)
        return QStringLiteral("el valor de %1 es más largo de lo que el programa lee").arg(nombre);
    const QFileInfo info(valor);
    switch (clave.tipo) {
    case Tipo::Numero:
        // aEntero16 reports text it cannot convert by throwing; here that becomes a message, and
        // the number itself is not needed.
        try {
            modFunciones::aEntero16(valor);
        } catch (const platform::Error&) {
            return QStringLiteral("%1 debe ser un número entero, y es '%2'").arg(nombre, valor);
        }
        return std::nullopt;
    // The strictest kind: from the form of the path to the state of the database in it, each check
    // relies on the one before. Unlike the other two path kinds, it accepts neither an empty value
    // nor a missing folder.
    case Tipo::CarpetaBD:
        if (!esCarpetaCompleta(valor))
            return QStringLiteral("%1 debe ser una carpeta completa acabada en '/', y es '%2'").arg(nombre, valor);
        if (!info.exists())
            return QStringLiteral("la carpeta de la base de datos '%1' no existe").arg(valor);
        if (!info.isDir())
            return QStringLiteral("la carpeta de la base de datos '%1' no es una carpeta").arg(valor);
        // The next start opens the database of that folder: it must be there and be one the program reads.
        if (!QFileInfo(valor + modFunciones::nombreBaseDatos).isFile())
            return QStringLiteral("la carpeta de la base de datos '%1' no contiene el fichero '%2'")
                .arg(valor, modFunciones::nombreBaseDatos);
        if (const auto dano = platform::db::damageOf(valor + modFunciones::nombreBaseDatos, database::tablas()))
            return QStringLiteral("la base de datos de la carpeta '%1' está dañada: %2").arg(valor, *dano);
        return std::nullopt;
    // A folder that does not exist is accepted; only something else standing at that path is
    // refused.
    case Tipo::Carpeta:
        if (valor.isEmpty())
            return std::nullopt;
        if (!esCarpetaCompleta(valor))
            return QStringLiteral("%1 debe ser una carpeta completa acabada en '/', y es '%2'").arg(nombre, valor);
        if (info.exists() && !info.isDir())
            return QStringLiteral("'%1', de %2, no es una carpeta").arg(valor, nombre);
        return std::nullopt;
    case Tipo::Documento:
        if (valor.isEmpty())
            return std::nullopt;
        // A path ending in a slash names a folder, so it cannot be a document.
        if (!QDir::isAbsolutePath(valor) || valor.endsWith(u'/'))
            return QStringLiteral("%1 debe ser la ruta completa de un documento, y es '%2'").arg(nombre, valor);
        if (info.exists() && !info.isFile())
            return QStringLiteral("'%1', de %2, no es un documento").arg(valor, nombre);
        return std::nullopt;
    }
    return std::nullopt;
}

// The value the reader finds for clave: the first key of its name in the first section of its name.
std::optional<QString> valorLeido(const QList<platform::ini::ProfileLine>& lineas, const ClaveIni& clave)
{
    using Tipo = platform::ini::ProfileLine::Kind;
    qsizetype i = 0;
    while (i < lineas.size()
           && !(lineas.at(i).kind == Tipo::Section && mismoNombre(lineas.at(i).section, clave.seccion)))
        ++i;
    // The increment steps past the section header. When no section matched, i is already the size
    // and the loop does not run. The search stops at the next header, so a second section of the
    // same name is not looked at, even if only that one holds the key.
    for (++i; i < lineas.size() && lineas.at(i).kind != Tipo::Section; ++i) {
        if (lineas.at(i).kind == Tipo::Key && mismoNombre(lineas.at(i).key, clave.clave))
            return lineas.at(i).value;
    }
    return std::nullopt;
}

} // namespace

Lectura leer(const QString& fichero)
{
    using platform::files::ReadProblem;
    auto leido = platform::files::readRegularFile(fichero, tamanoMaximo);
    switch (leido.problem) {
    // The check runs before the contents are moved into the result, as it needs them intact. They
    // are returned even when a problem was found.
    case ReadProblem::None: {
        const auto problema = comprobar(leido.contents);
        return {std::move(leido.contents), problema};
    }
    // The only outcome that sets the third field of the result to false.
    case ReadProblem::NotFound:
        return {{}, QStringLiteral("no se ha encontrado"), false};
    case ReadProblem::Directory:
        return {{}, QStringLiteral("es una carpeta")};
    case ReadProblem::NotRegularFile:
        return {{}, QStringLiteral("no es un fichero normal (es un dispositivo, una tubería o un socket)")};
    case ReadProblem::TooLarge:
        return {{},
                QStringLiteral("ocupa %1 bytes, mucho más que un fichero de inicio del programa")
                    .arg(QString::number(leido.size))};
    // Leaves the switch for the general message below, which carries the system's own error text.
    case ReadProblem::Unreadable:
        break;
    }
    return {{}, QStringLiteral("no se puede leer (%1)").arg(leido.systemError)};
}

std::optional<QString> comprobar(const QByteArray& texto)
{
    const QList<platform::ini::ProfileLine> lineas = platform::ini::parseProfile(texto);
    using Tipo = platform::ini::ProfileLine::Kind;
    // Every line is checked, including repeated keys: a bad second value is refused although
    // valorLeido would return the first.
    for (const auto& linea : lineas) {
        switch (linea.kind) {
        case Tipo::Blank:
        case Tipo::Comment:
            break;
        case Tipo::Other:
            return QStringLiteral("la línea %1 no es ni una sección ni una clave").arg(linea.number);
        case Tipo::Section:
            if (!esSeccionDelPrograma(linea.section))
                return QStringLiteral("la sección [%1] no es del programa").arg(linea.section);
            break;
        case Tipo::Key: {
            // A key before the first header has an empty section; it is caught before the lookup
            // so that the message can name the line.
            if (linea.section.isEmpty())
                return QStringLiteral("la línea %1 es una clave fuera de toda sección").arg(linea.number);
            const Clave* clave = claveDelPrograma(linea.section, linea.key);
            if (!clave)
                return QStringLiteral("la clave %1 de la sección [%2] no es del programa")
                    .arg(linea.key, linea.section);
            if (auto problema = problemaDelValor(*clave, linea.value))
                return problema;
            break;
        }
        }
    }

    // What the start reads: "inicio", and the database folder unless "inicio" asks for it again.
    const auto inicio = valorLeido(lineas, modFunciones::claveIni::inicio);
    if (!inicio)
        return QStringLiteral("falta %1").arg(nombreDe(modFunciones::claveIni::inicio));
    // The conversion cannot fail here, since the loop has already checked every "inicio" value as
    // a number. With 0 the folder may be missing; with 1 its absence is a problem. A folder that
    // is given has been checked in either case.
    if (modFunciones::aEntero16(*inicio) != 0 && !valorLeido(lineas, modFunciones::claveIni::ruta))
        return QStringLiteral("falta %1").arg(nombreDe(modFunciones::claveIni::ruta));
    return std::nullopt;
}

} // namespace copiaIni
