/*
 * Reads, stores and prints the end-of-works certificate. One column table serves the history row
 * and the window's part of the print row, where each place of issue is joined with the footer
 * date. The rest of the print row is gathered at print time: the project's data, the client's name
 * and the people linked to the project, joined into lists of names and collegiate numbers. Each
 * list is built with a separator after every entry, and terminarLista removes the last one before
 * the column is written.
 */
#include "impresos/certificates/datosFinObra.h"

#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/fechasProyecto.h"
#include "impresos/common/filaImpresion.h"
#include "impresos/common/tablaColumnas.h"
#include "people/datosProfesionales.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace datosFinObra {

namespace {

const QString Historico = u"datosFinObra"_s;
const QString Impresion = u"FinObra"_s;

// The columns of the certificate. The print row gives each place of issue with the footer date.
const tablaColumnas::Tabla<ImpresoFinObra>& tabla()
{
    using namespace tablaColumnas;
    using I = ImpresoFinObra;
    // Takes the place by member pointer, kept by value in the returned function, and the date from
    // the same certificate, so both places carry the one footer date.
    const auto lugarImpreso = [](QString I::*lugar) {
        return [lugar](const I& i) -> QVariant {
            return lugarConFecha(i.*lugar, i.fecha);
        };
    };
    static const Tabla<I> columnas = [&lugarImpreso] {
        // conProyecto puts its two columns at 0 and 1, so APADEM is 2, LUGAR1 3, ARQDEM 4 and
        // LUGAR2 5. The replacements below count on these positions, and a column added before
        // LUGAR2 changes them. The history row keeps the bare place, as only the print conversion
        // is replaced.
        std::vector<Columna<I>> lista = conProyecto<I>({
            texto<I>(u"APADEM"_s, u"APADEM"_s, campo(&I::apaDemarcacion)),
            texto<I>(u"LUGAR1"_s, u"LUGAR1"_s, campo(&I::apaLugarExpedicion)),
            texto<I>(u"ARQDEM"_s, u"ARQDEM"_s, campo(&I::arqDemarcacion)),
            texto<I>(u"LUGAR2"_s, u"LUGAR2"_s, campo(&I::arqLugarExpedicion)),
            fecha<I>(u"FFIN"_s, u"FFIN"_s, campo(&I::fechaFinObra)),
            fecha<I>(u"FECHALICENCIA"_s, u"FECHALICENCIA"_s, campo(&I::fechaLicencia)),
            texto<I>(u"FECHA"_s, u"FECHA"_s, campo(&I::fecha)),
            constante<I>(u"TIPODOC"_s, {}, u"CFO"_s),
        });
        // After the two project columns: LUGAR1 and LUGAR2.
        lista.at(3).imprimir = lugarImpreso(&I::apaLugarExpedicion);
        lista.at(5).imprimir = lugarImpreso(&I::arqLugarExpedicion);
        return Tabla<I>(std::move(lista));
    }();
    return columnas;
}

// One joined list of the print row: its column and separator. A list is written whole, however
// long: the certificate's boxes hold it, and what they cannot hold continues on a continuation
// sheet, so that names and collegiate numbers stay paired on paper.
struct Lista
{
    QString columna;
    QString separador;
    // The entries so far, each followed by separador.
    QString texto;
};

// A list with nothing to show leaves its column unwritten instead of writing empty text.
void escribirLista(FilaImpresion& fila, const Lista& lista)
{
    if (const std::optional<QString> terminada = terminarLista(lista.texto, lista.separador))
        fila.escribir(lista.columna, *terminada);
}

// A person without a number gives empty text, which still takes its place in the list: numbers ""
// and "34" are joined as ",34" in APACOL.
QString numeroColegiado(const platform::db::Row& persona)
{
    return datosImpreso::recortar(persona.text(u"NumColegiado"_s));
}

// The people of one link table of the project, in the order they were saved, who are
// professionals of the category given.
platform::db::Rows personasProyecto(platform::db::Connection& conexion, tablasProyecto::Enlace enlace,
                                    const QString& categoria, qint32 pryCod)
{
    return datosProfesionales::filas(conexion, categoria, tablasProyecto::personas(conexion, pryCod, enlace));
}

} // namespace

std::optional<ImpresoFinObra> leer(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tabla(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoFinObra& impreso, std::optional<qint32> clave)
{
    // The date handed over with the project code is the end of works, matching the kind
    // Fecha::FinObra.
    return fechasProyecto::guardarHistorico(conexion, Historico, tabla().historico(impreso), clave,
                                            fechasProyecto::Fecha::FinObra, impreso.codProyecto, impreso.fechaFinObra);
}

// A project that cannot be read brings a warning and leaves its columns unwritten, but the lists
// and the certificate's own columns are still gathered and the row is inserted.
void guardarImpresion(platform::db::Connection& conexion, const ImpresoFinObra& impreso,
                      const std::function<void(const QString&)>& aviso)
{
    const qint32 pryCod = datosImpreso::codigoRequerido(impreso.codProyecto);
    FilaImpresion fila;
    const std::optional<platform::db::Row> leido = tablasProyecto::proyecto(conexion, pryCod);
    if (!leido) {
        aviso(u"No se han podido cargar los datos del proyecto asociado al certificado fin de obra"_s);
    } else {
        const platform::db::Row& proyecto = *leido;
        fila.escribir(u"PRYNOM"_s, proyecto.value(u"Trabajo"_s));
        fila.escribir(u"PRYDOM"_s, proyecto.value(u"Emplazamiento"_s));
        fila.escribir(u"PRYMUN"_s, proyecto.value(u"Municipio"_s));
        // CLIPRO takes the project's Provincia, not the client's, and is read as text where the
        // three columns above pass the stored value on.
        fila.escribir(u"CLIPRO"_s, proyecto.text(u"Provincia"_s));
        if (!proyecto.isNull(u"Codigo_Cliente"_s)) {
            if (const std::optional<platform::db::Row> cliente
                = bloqueProyecto::leerCliente(conexion, proyecto.value(u"Codigo_Cliente"_s)))
                fila.escribir(u"CLINOM"_s, datosImpreso::nombreMostrado(*cliente));
        }
    }

    // The collegiate numbers of APACOL are joined by a bare comma, the other lists by a comma and
    // a blank. The loops and terminarLista both use this field, so what is appended is also what
    // is removed.
    Lista apaCol {u"APACOL"_s, u","_s, {}};
    Lista apaNom {u"APANOM"_s, u", "_s, {}};
    Lista conNom {u"CONNOM"_s, u", "_s, {}};
    Lista arqNom {u"ARQSNOM"_s, u", "_s, {}};
    Lista arqCol {u"ARQSCOL"_s, u", "_s, {}};
    Lista autor {u"AUTOR"_s, u", "_s, {}};

    for (const platform::db::Row& persona :
         personasProyecto(conexion, tablasProyecto::Enlace::Aparejadores, u"ARQUITECTO TECNICO"_s, pryCod)) {
        // Name and number are added in the same pass, so the nth number belongs to the nth name.
        // Ana with 12 and Luis with 34 give "Ana, Luis, " and "12,34,", written as "Ana, Luis" and
        // "12,34".
        apaNom.texto += datosImpreso::nombreMostrado(persona) + apaNom.separador;
        apaCol.texto += numeroColegiado(persona) + apaCol.separador;
    }
    for (const platform::db::Row& persona :
         personasProyecto(conexion, tablasProyecto::Enlace::Constructores, u"CONSTRUCTOR"_s, pryCod))
        conNom.texto += datosImpreso::nombreMostrado(persona) + conNom.separador;
    // Every architect row counts, the practice's own company included.
    for (const platform::db::Row& persona :
         personasProyecto(conexion, tablasProyecto::Enlace::Arquitectos, u"ARQUITECTO"_s, pryCod)) {
        arqNom.texto += datosImpreso::nombreMostrado(persona) + arqNom.separador;
        arqCol.texto += numeroColegiado(persona) + arqCol.separador;
    }
    for (const platform::db::Row& persona :
         personasProyecto(conexion, tablasProyecto::Enlace::Autores, u"ARQUITECTO"_s, pryCod))
        autor.texto += datosImpreso::nombreMostrado(persona) + autor.separador;
    // Runs after all the loops, when each list is complete and only its last separator is left to
    // remove.
    for (const Lista* lista : {&apaCol, &apaNom, &conNom, &arqNom, &arqCol, &autor})
        escribirLista(fila, *lista);

    for (const auto& [columna, valor] : tabla().impresion(impreso))
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, Impresion, fila.columnas());
}

// "Madrid" and "3 de mayo" give "Madrid, a 3 de mayo"; without a date the place stands alone, and
// without a place the result is empty even when there is a date.
QString lugarConFecha(const QString& lugar, const QString& fecha)
{
    const QString sitio = datosImpreso::recortar(lugar);
    const QString dia = datosImpreso::recortar(fecha);
    if (sitio.isEmpty())
        return {};
    return dia.isEmpty() ? sitio : sitio + u", a "_s + dia;
}

std::optional<QString> terminarLista(const QString& lista, const QString& separador)
{
    if (datosImpreso::recortar(lista).isEmpty())
        return std::nullopt;
    // Only one separator is cut, and only at the end: "Ana, Luis, " becomes "Ana, Luis".
    const QString terminada = lista.endsWith(separador) ? lista.chopped(separador.size()) : lista;
    // Catches a list that held nothing but its separator: one person without a number gives ",",
    // which passes the first check and is empty once cut.
    if (datosImpreso::recortar(terminada).isEmpty())
        return std::nullopt;
    return terminada;
}

} // namespace datosFinObra
