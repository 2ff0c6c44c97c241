#include "lists/consultaListas.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <utility>

namespace consultaListas {

namespace {

using platform::db::Params;

const QString ParametroValor = QStringLiteral(":Valor");
// Escape character of the LIKE patterns built from a typed value.
const QChar Escape = u'\\';

using Llave = std::pair<TipoLista, TipoImpreso>;

// A column name as the statement writes it: names with accents are quoted exactly.
QString identificador(const QString& columna)
{
    for (const QChar c : columna) {
        if (c.unicode() > 0x7f)
            return u'"' + columna + u'"';
    }
    return columna;
}

QString ordenSql(const QStringList& columnas, const QStringList& porValor)
{
    QStringList partes;
    partes.reserve(columnas.size());
    for (const QString& columna : columnas) {
        partes.append(porValor.contains(columna, Qt::CaseInsensitive)
                          ? identificador(columna)
                          : identificador(columna) + QStringLiteral(" COLLATE NOCASE_ES"));
    }
    return partes.join(QStringLiteral(", "));
}

// The containment pattern of a typed value: "%" and "_" typed by the user keep their wildcard role;
// only the escape character itself is escaped, so that it searches as text.
QString patronContiene(const QString& valor)
{
    QString resultado;
    resultado.reserve(valor.size() + 2);
    resultado += u'%';
    for (const QChar c : valor) {
        if (c == Escape)
            resultado += Escape;
        resultado += c;
    }
    resultado += u'%';
    return resultado;
}

// The dd/mm/yyyy text of a date column held as yyyy-mm-dd, in plain SQL.
QString fechaComoTexto(const QString& columna)
{
    return QStringLiteral("SUBSTR(%1, 9, 2) || '/' || SUBSTR(%1, 6, 2) || '/' || SUBSTR(%1, 1, 4)").arg(columna);
}

// A date column's stored text as the list shows it when it is no date: a yyyy-mm-dd text turned
// round to dd/mm/yyyy (even when it names no day of the calendar), any other text as it is.
QString textoFecha(const QString& iso)
{
    if (iso.size() == 10 && iso.at(4) == u'-' && iso.at(7) == u'-')
        return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
    return iso;
}

// The date a yyyy-mm-dd text names; invalid for any other text or a day the calendar lacks (year 0
// among them). Read from the bytes as a search reads every date of its rows.
QDate fechaIso(QByteArrayView iso)
{
    if (iso.size() != 10)
        return {};
    // "yyyy-mm-" and "dd" read at once: an exclusive or turns each digit into its value and each dash
    // into 0, and leaves any other byte past 9 (or a dash's place other than 0).
    const quint64 anioMes = qFromLittleEndian<quint64>(iso.data()) ^ 0x2d30302d30303030ULL;
    const quint16 diaBytes = qFromLittleEndian<quint16>(iso.data() + 8) ^ quint16(0x3030);
    if (((anioMes | (anioMes + 0x0606060606060606ULL)) & 0xf0f0f0f0f0f0f0f0ULL) != 0
        || (anioMes & 0xff0000ff00000000ULL) != 0 || ((diaBytes | (diaBytes + 0x0606)) & 0xf0f0) != 0)
        return {};
    const auto cifra = [&](int en) {
        return uint(anioMes >> (8 * en)) & 0xfu;
    };
    const uint anio = cifra(0) * 1000 + cifra(1) * 100 + cifra(2) * 10 + cifra(3);
    const uint mes = cifra(5) * 10 + cifra(6);
    const uint dia = (diaBytes & 0xfu) * 10 + (uint(diaBytes >> 8) & 0xfu);
    if (anio == 0 || mes < 1 || mes > 12 || dia < 1)
        return {};
    const bool bisiesto = anio % 4 == 0 && (anio % 100 != 0 || anio % 400 == 0);
    constexpr uint DiasDelMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (dia > DiasDelMes[mes - 1] + (mes == 2 && bisiesto ? 1 : 0))
        return {};
    // The day's Julian number, the Gregorian calendar's years counted from March.
    const uint antesDeMarzo = mes <= 2 ? 1 : 0;
    const uint anioMarzo = anio + 4800 - antesDeMarzo;
    const uint mesMarzo = mes + 12 * antesDeMarzo - 3;
    return QDate::fromJulianDay(
        qint64(dia + (153 * mesMarzo + 2) / 5 + 365 * anioMarzo + anioMarzo / 4 - anioMarzo / 100 + anioMarzo / 400)
        - 32045);
}

// Writes one column of a row read from the database as a typed cell: whole and real numbers as
// numbers, a date column's readable text as its date, other texts and blobs as text.
void escribirCelda(FilasLista& filas, const platform::db::Cell& celda, bool esFecha)
{
    using platform::db::ColumnType;
    switch (celda.type) {
    case ColumnType::Null:
        filas.agregarNulo();
        return;
    case ColumnType::Integer:
        filas.agregarEntero(celda.integer);
        return;
    case ColumnType::Real:
        filas.agregarReal(celda.real);
        return;
    case ColumnType::Text:
        if (esFecha) {
            const QDate fecha = fechaIso(celda.bytes);
            if (fecha.isValid())
                filas.agregarFecha(fecha);
            else
                filas.agregarTexto(textoFecha(QString::fromUtf8(celda.bytes)).toUtf8());
            return;
        }
        break;
    case ColumnType::Blob:
        break;
    }
    filas.agregarTexto(celda.bytes);
}

// A column value read into a Row as a typed cell, as escribirCelda writes it.
ValorLista valorDe(const QVariant& valor, bool esFecha)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return valor.toDouble();
    case QMetaType::QString: {
        const QString texto = valor.toString();
        if (!esFecha)
            return texto;
        const QDate fecha = fechaIso(texto.toUtf8());
        return fecha.isValid() ? ValorLista(fecha) : ValorLista(textoFecha(texto));
    }
    default:
        return valor.toString();
    }
}

} // namespace

QStringList nombresColumnas(QStringView lista)
{
    QStringList nombres;
    for (const QStringView nombre : lista.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        nombres.append(nombre.toString());
    return nombres;
}

CampoBusqueda campo(const QString& texto, const QString& columna, QStringView orden, TipoCampo tipo, TeclasCampo teclas)
{
    return {texto, columna, tipo, nombresColumnas(orden), teclas};
}

namespace {

const QString NombreDefiniciones = QStringLiteral("consultaListas::Definiciones");

} // namespace

void proveerDefiniciones(PartesSesion& partes, std::shared_ptr<Definiciones> definiciones)
{
    partes.proveer(NombreDefiniciones, std::move(definiciones));
}

Definiciones& definiciones(PartesSesion& partes)
{
    return **partes.requerir<std::shared_ptr<Definiciones>>(NombreDefiniciones);
}

// A list type the same whatever the impreso sub-type is registered under none.
void Definiciones::registrar(TipoLista tipoLista, TipoImpreso tipoImpreso, DefinicionLista lista)
{
    m_definiciones.insert_or_assign(Llave {tipoLista, tipoImpreso}, std::move(lista));
}

std::optional<DefinicionLista> Definiciones::definicion(TipoLista tipoLista, TipoImpreso tipoImpreso) const
{
    const auto& tabla = m_definiciones;
    auto encontrada = tabla.find(Llave {tipoLista, tipoImpreso});
    if (encontrada == tabla.cend())
        encontrada = tabla.find(Llave {tipoLista, TipoImpreso::Ninguno});
    if (encontrada != tabla.cend())
        return encontrada->second;
    // The sub-types of a registered list type that has none of this one have no list.
    const auto delTipo = tabla.lower_bound(Llave {tipoLista, TipoImpreso::Ninguno});
    if (delTipo == tabla.cend() || delTipo->first.first != tipoLista)
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("La lista '%1' no está registrada.").arg(tipoLista::clave(tipoLista)));
    return std::nullopt;
}

QList<TipoConSubtipo> Definiciones::tipos() const
{
    QList<TipoConSubtipo> resultado;
    resultado.reserve(qsizetype(m_definiciones.size()));
    for (const auto& [llave, definicionLista] : m_definiciones)
        resultado.append({llave.first, llave.second});
    return resultado;
}

Consulta construirConsulta(const DefinicionLista& lista, int campo, const QString& valor)
{
    QStringList seleccion {identificador(lista.columnaClave)};
    for (const QString& columna : lista.columnas)
        seleccion.append(identificador(columna));

    Consulta consulta;
    consulta.parametros = lista.parametrosFijos;
    QStringList condiciones;
    if (!lista.condicionFija.isEmpty())
        condiciones.append(lista.condicionFija);
    QStringList orden = lista.ordenSinCampo;
    if (campo >= 1 && campo <= lista.campos.size()) {
        const CampoBusqueda& elegido = lista.campos.at(campo - 1);
        const QString columna = identificador(elegido.columna);
        switch (elegido.tipo) {
        case TipoCampo::Texto:
            condiciones.append(columna + QStringLiteral(" LIKE :Valor ESCAPE '\\'"));
            consulta.parametros.append({ParametroValor, patronContiene(valor)});
            break;
        case TipoCampo::Fecha:
            condiciones.append(fechaComoTexto(columna) + QStringLiteral(" LIKE :Valor ESCAPE '\\'"));
            consulta.parametros.append({ParametroValor, patronContiene(valor)});
            break;
        case TipoCampo::Numero: {
            bool esNumero = false;
            const qlonglong numero = valor.trimmed().toLongLong(&esNumero);
            condiciones.append(columna + QStringLiteral(" = :Valor"));
            // Null equals nothing: a value that is no number finds no row.
            consulta.parametros.append({ParametroValor, esNumero ? QVariant(numero) : QVariant()});
            break;
        }
        }
        orden = elegido.orden;
    }

    consulta.sql
        = QStringLiteral("SELECT ") + seleccion.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + lista.tabla;
    if (!condiciones.isEmpty())
        consulta.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    if (!orden.isEmpty())
        consulta.sql += QStringLiteral(" ORDER BY ") + ordenSql(orden, lista.columnasPorValor);
    return consulta;
}

FilasLista leer(platform::db::Connection& conexion, const DefinicionLista& lista, int campo, const QString& valor)
{
    const Consulta consulta = construirConsulta(lista, campo, valor);
    const int columnas = int(lista.columnas.size());
    // By cell of a row, the key first: whether its column holds dates, chosen once.
    std::vector<char> esFecha(size_t(columnas) + 1, 0);
    for (int i = 0; i < columnas; ++i)
        esFecha[size_t(i) + 1] = lista.columnasFecha.contains(lista.columnas.at(i), Qt::CaseInsensitive) ? 1 : 0;

    FilasLista filas(columnas);
    filas.reservarEspacio();
    std::vector<platform::db::Cell> celdas(size_t(columnas) + 1);
    try {
        conexion.forEachRow(consulta.sql, consulta.parametros, [&](const platform::db::RowView& registro) {
            registro.cells(celdas);
            filas.nuevaFila();
            for (size_t i = 0; i < celdas.size(); ++i)
                escribirCelda(filas, celdas[i], esFecha[i] != 0);
        });
    } catch (const platform::Error& error) {
        // A pattern the database cannot evaluate matches no row, not even those read before.
        if (error.number() != platform::errors::QueryTooComplex)
            throw;
        filas.vaciar();
    }
    filas.ajustarEspacio();
    return filas;
}

std::vector<FilaLista> buscar(platform::db::Connection& conexion, const DefinicionLista& lista, int campo,
                              const QString& valor)
{
    return leer(conexion, lista, campo, valor).todas();
}

FilaLista filaDeRegistro(const DefinicionLista& lista, const platform::db::Row& registro)
{
    FilaLista fila;
    if (const ValorLista clave = valorDe(registro.value(lista.columnaClave), false);
        std::holds_alternative<qint64>(clave))
        fila.codigo = std::get<qint64>(clave);
    for (const QString& columna : lista.columnas)
        fila.valores.append(
            valorDe(registro.value(columna), lista.columnasFecha.contains(columna, Qt::CaseInsensitive)));
    return fila;
}

int posicionDe(const QStringList& columnas, QStringView columna)
{
    for (int i = 0; i < columnas.size(); ++i) {
        if (columnas.at(i).compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint32 CamposFila::codigo() const
{
    return codigoDeRegistro(m_fila);
}

ValorLista CamposFila::valor(const QString& columna) const
{
    return m_fila.valor(posicionDe(m_columnas, columna));
}

std::optional<QDate> CamposFila::fecha(const QString& columna) const
{
    const ValorLista leido = valor(columna);
    const QDate* fecha = std::get_if<QDate>(&leido);
    return fecha ? std::optional<QDate>(*fecha) : std::nullopt;
}

std::optional<qint64> CamposFila::entero(const QString& columna) const
{
    const ValorLista leido = valor(columna);
    const qint64* numero = std::get_if<qint64>(&leido);
    return numero ? std::optional<qint64>(*numero) : std::nullopt;
}

std::optional<Importe> CamposFila::importe(const QString& columna) const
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

} // namespace consultaListas
