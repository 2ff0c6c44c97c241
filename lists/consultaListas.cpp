#include "lists/consultaListas.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace consultaListas {

namespace {

using platform::db::Params;

const QString ParametroValor = QStringLiteral(":Valor");
// Escape character of the LIKE patterns built from a typed value.
const QChar Escape = u'\\';

// Sort columns that hold numbers or keys: ordered by value, not by the Spanish text collation.
const QSet<QString> ColumnasNumericas = {
    QStringLiteral("NumColegiado"), QStringLiteral("Codigo_Cli"), QStringLiteral("PryCod"),
    QStringLiteral("Clave"),        QStringLiteral("EXPFV"),      QStringLiteral("EXPFFO"),
};

QStringList columnasDe(const char* lista)
{
    return QString::fromUtf8(lista).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

CampoBusqueda campo(const char* texto, const char* columna, const char* orden, TipoCampo tipo = TipoCampo::Texto)
{
    return {QString::fromUtf8(texto), QString::fromUtf8(columna), tipo, columnasDe(orden)};
}

// Architects, technical architects and contractors: the rows of one category of OTROS.
Params categoria(const char* nombre)
{
    return {{QStringLiteral(":Categoria"), QString::fromUtf8(nombre)}};
}

const QString CondicionCategoria = QStringLiteral("UCASE(Categoria) = :Categoria");

DefinicionLista profesionales(TipoLista tipo, const char* nombreCategoria)
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(tipo).tabla;
    lista.columnaClave = QStringLiteral("Codigo_Cli");
    lista.columnas = columnasDe("NumColegiado, Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli");
    lista.encabezados
        = {{QStringLiteral("Colegiado"), 900}, {QStringLiteral("Nombre"), 2000},    {QStringLiteral("Apellidos"), 3200},
           {QStringLiteral("NIF/CIF"), 1200},  {QStringLiteral("Domicilio"), 4350}, {QStringLiteral("Municipio"), 1800},
           {QStringLiteral("Provincia"), 1950}};
    lista.campos = {
        campo("Número de colegiado", "NumColegiado", "NumColegiado", TipoCampo::Numero),
        campo("Nombre", "Nombre_Cli", "Nombre_Cli, Ape_Cli, NumColegiado"),
        campo("Apellidos", "Ape_Cli", "Ape_Cli, Nombre_Cli, NumColegiado"),
        campo("NIF", "NIF", "NIF, NumColegiado"),
        campo("Municipio", "Municipio_Cli", "Municipio_Cli, NumColegiado"),
        campo("Provincia", "Provincia_Cli", "Provincia_Cli, NumColegiado"),
    };
    lista.condicionFija = CondicionCategoria;
    lista.parametrosFijos = categoria(nombreCategoria);
    lista.ordenSinCampo = columnasDe("Ape_Cli, Nombre_Cli, NumColegiado");
    // esS holds 1 for a company and 0 for a person; a row without it is in neither list, as in the
    // listings of the same list types.
    switch (tipoLista::datos(tipo).arquitectos) {
    case TipoArquitecto::Todos:
        break;
    case TipoArquitecto::Personas:
        lista.condicionFija += QStringLiteral(" AND esS = 0");
        break;
    case TipoArquitecto::Sociedades:
        lista.condicionFija += QStringLiteral(" AND esS <> 0");
        break;
    }
    return lista;
}

// Contractors and clients: no registration number, ties broken by the code.
DefinicionLista personas(TipoLista tipo)
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(tipo).tabla;
    lista.columnaClave = QStringLiteral("Codigo_Cli");
    lista.columnas = columnasDe("Nombre_Cli, Ape_Cli, NIF, Dirección_Cli, Municipio_Cli, Provincia_Cli");
    lista.encabezados = {{QStringLiteral("Nombre"), 2450},    {QStringLiteral("Apellidos"), 3650},
                         {QStringLiteral("NIF/CIF"), 1200},   {QStringLiteral("Domicilio"), 4350},
                         {QStringLiteral("Municipio"), 1800}, {QStringLiteral("Provincia"), 1950}};
    lista.campos = {
        campo("Nombre", "Nombre_Cli", "Nombre_Cli, Ape_Cli, Codigo_Cli"),
        campo("Apellidos", "Ape_Cli", "Ape_Cli, Nombre_Cli, Codigo_Cli"),
        campo("NIF", "NIF", "NIF, Codigo_Cli"),
        campo("Municipio", "Municipio_Cli", "Municipio_Cli, Codigo_Cli"),
        campo("Provincia", "Provincia_Cli", "Provincia_Cli, Codigo_Cli"),
    };
    lista.ordenSinCampo = columnasDe("Ape_Cli, Nombre_Cli, Codigo_Cli");
    return lista;
}

DefinicionLista proyectos()
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(TipoLista::Proyectos).tabla;
    lista.columnaClave = QStringLiteral("PryCod");
    lista.columnas = columnasDe("EXPNUM, Trabajo, Emplazamiento, Municipio, Provincia, EXPFV, EXPFFO");
    lista.encabezados = {{QStringLiteral("Nº Exp"), 900},         {QStringLiteral("Trabajo"), 5000},
                         {QStringLiteral("Emplazamiento"), 3050}, {QStringLiteral("Municipio"), 1800},
                         {QStringLiteral("Provincia"), 1950},     {QStringLiteral("F. Visado"), 1500},
                         {QStringLiteral("F. Fin de obra"), 1500}};
    lista.campos = {
        campo("Número de expediente", "EXPNUM", "EXPNUM, PryCod"),
        campo("Trabajo", "Trabajo", "Trabajo, EXPNUM, PryCod"),
        campo("Municipio", "Municipio", "Municipio, EXPNUM, PryCod"),
        campo("Provincia", "Provincia", "Provincia, EXPNUM, PryCod"),
        campo("Ubicación del proyecto", "Emplazamiento", "Emplazamiento, EXPNUM, PryCod"),
        campo("Fecha visado", "EXPFV", "EXPFV, EXPNUM, PryCod", TipoCampo::Fecha),
        campo("Fecha fin de obra", "EXPFFO", "EXPFFO, EXPNUM, PryCod", TipoCampo::Fecha),
    };
    lista.ordenSinCampo = columnasDe("EXPNUM, Trabajo, PryCod");
    lista.columnasFecha = columnasDe("EXPFV, EXPFFO");
    return lista;
}

DefinicionLista costes()
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(TipoLista::Costes).tabla;
    lista.columnaClave = QStringLiteral("CODIGO");
    lista.columnas = columnasDe("CODIGO, TIPO, DESCRIPCION, CT, CC");
    lista.encabezados = {{QStringLiteral("Código"), 750},
                         {QStringLiteral("Tipo"), 3000},
                         {QStringLiteral("Descripción"), 3950},
                         {QStringLiteral("Ct"), 800},
                         {QStringLiteral("Cc"), 800}};
    lista.campos = {
        campo("Código", "CODIGO", "CODIGO"),
        campo("Tipo", "TIPO", "TIPO, CODIGO"),
        campo("Descripción", "DESCRIPCION", "DESCRIPCION, CODIGO"),
    };
    lista.ordenSinCampo = columnasDe("CODIGO, TIPO, DESCRIPCION");
    return lista;
}

// A stored impreso: its project name and footer date, optionally one kind of a shared table.
DefinicionLista impreso(TipoLista tipo, const char* columnas, QList<Columna> encabezados, const char* columnaFecha,
                        const char* ordenFecha, const char* tipoDoc = nullptr)
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(tipo).tabla;
    lista.columnaClave = QStringLiteral("Clave");
    lista.columnas = columnasDe(columnas);
    lista.encabezados = std::move(encabezados);
    lista.campos = {campo("Proyecto", "PRYNOM", "PRYNOM"), campo("Fecha", columnaFecha, ordenFecha)};
    if (tipoDoc) {
        lista.condicionFija = QStringLiteral("TIPODOC = :TipoDoc");
        lista.parametrosFijos = {{QStringLiteral(":TipoDoc"), QString::fromUtf8(tipoDoc)}};
    }
    lista.ordenSinCampo = {QStringLiteral("PRYNOM")};
    return lista;
}

const QList<Columna> ColumnasProyectoLugarFecha
    = {{QStringLiteral("Proyecto"), 5000}, {QStringLiteral("Lugar"), 2800}, {QStringLiteral("Fecha"), 1700}};
const QList<Columna> ColumnasConFechaVisado = {{QStringLiteral("Proyecto"), 3500},
                                               {QStringLiteral("Fecha visado"), 1500},
                                               {QStringLiteral("Lugar"), 3000},
                                               {QStringLiteral("Fecha"), 1500}};

DefinicionLista certificadosRetencion(const char* tipoCertificado)
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(TipoLista::DatosB4).tabla;
    lista.columnaClave = QStringLiteral("Clave");
    lista.columnas = columnasDe("PERNOM, PAGNOM, Ejercicio, NumJustificante");
    lista.encabezados = {{QStringLiteral("Perceptor"), 3750},
                         {QStringLiteral("Pagador"), 3750},
                         {QStringLiteral("Ejercicio"), 800},
                         {QStringLiteral("Nº justificante"), 1200}};
    lista.campos = {
        campo("Perceptor", "PERNOM", "PERNOM, Ejercicio, ImporteIntegro"),
        campo("Pagador", "PAGNOM", "PAGNOM, Ejercicio, ImporteIntegro"),
        campo("Ejercicio", "Ejercicio", "Ejercicio, PAGNOM, ImporteIntegro"),
        campo("Nº justificante", "NumJustificante", "NumJustificante, Ejercicio, PAGNOM, ImporteIntegro"),
    };
    lista.condicionFija = QStringLiteral("TipoCertificado = :TipoCertificado");
    lista.parametrosFijos = {{QStringLiteral(":TipoCertificado"), QString::fromUtf8(tipoCertificado)}};
    lista.ordenSinCampo = columnasDe("PERNOM, Ejercicio, PAGNOM, ImporteIntegro");
    return lista;
}

DefinicionLista certificados()
{
    DefinicionLista lista;
    lista.tabla = tipoLista::datos(TipoLista::DatosCertificado).tabla;
    lista.columnaClave = QStringLiteral("Clave");
    lista.columnas = columnasDe("NomArq, Fecha");
    lista.encabezados = {{QStringLiteral("Arquitecto"), 6000}, {QStringLiteral("Fecha"), 3000}};
    lista.campos = {campo("Arquitecto", "NomArq", "NomArq, Fecha"), campo("Fecha", "Fecha", "Fecha, NomArq")};
    lista.ordenSinCampo = columnasDe("Fecha, NomArq");
    return lista;
}

using Llave = std::pair<TipoLista, QString>;

// List types that are the same whatever the impreso sub-type are stored under an empty one.
const std::map<Llave, DefinicionLista>& definiciones()
{
    static const std::map<Llave, DefinicionLista> tabla = [] {
        using enum TipoLista;
        std::map<Llave, DefinicionLista> t;
        for (const TipoLista tipo :
             {Arquitectos, ArquitectosSimple, ArquitectosSociedad, ArquitectosAutores, CoordinadorSS})
            t.emplace(Llave {tipo, {}}, profesionales(tipo, "ARQUITECTO"));
        t.emplace(Llave {Aparejadores, {}}, profesionales(Aparejadores, "ARQUITECTO TECNICO"));
        DefinicionLista contratistas = personas(Contratistas);
        contratistas.condicionFija = CondicionCategoria;
        contratistas.parametrosFijos = categoria("CONSTRUCTOR");
        t.emplace(Llave {Contratistas, {}}, contratistas);
        t.emplace(Llave {Clientes, {}}, personas(Clientes));
        t.emplace(Llave {Proyectos, {}}, proyectos());
        t.emplace(Llave {Costes, {}}, costes());

        t.emplace(Llave {DatosA1B2, QStringLiteral("A1")},
                  impreso(DatosA1B2, "PRYNOM, LUGAR_A1, FECHA_A1", ColumnasProyectoLugarFecha, "FECHA_A1",
                          "FECHA_A1, PRYNOM", "A1"));
        t.emplace(Llave {DatosA1B2, QStringLiteral("B2")},
                  impreso(DatosA1B2, "PRYNOM, LUGAR_B2, FECHA_B2", ColumnasProyectoLugarFecha, "FECHA_B2",
                          "FECHA_B2, PRYNOM", "B2"));
        t.emplace(Llave {DatosA2, {}},
                  impreso(DatosA2, "PRYNOM, LUGAR, FECHA", ColumnasProyectoLugarFecha, "FECHA", "FECHA, PRYNOM"));
        t.emplace(Llave {DatosA3, {}},
                  impreso(DatosA3, "PRYNOM, LUGAR, FECHA", ColumnasProyectoLugarFecha, "FECHA", "FECHA, PRYNOM"));
        t.emplace(Llave {DatosComunicadoDireccionYCoordinador, {}},
                  impreso(DatosComunicadoDireccionYCoordinador, "PRYNOM, LUGAR, FECHA", ColumnasProyectoLugarFecha,
                          "FECHA", "FECHA, PRYNOM"));
        t.emplace(Llave {DatosFinObra, {}},
                  impreso(DatosFinObra, "PRYNOM, FECHA",
                          {{QStringLiteral("Proyecto"), 5000}, {QStringLiteral("Fecha"), 3000}}, "FECHA",
                          "FECHA, PRYNOM"));
        t.emplace(Llave {DatosA4A5, QStringLiteral("A4")},
                  impreso(DatosA4A5, "PRYNOM, FECHAVIS, LUGARA4, FECHAA4", ColumnasConFechaVisado, "FECHAA4",
                          "FECHAA4, PRYNOM", "A4"));
        t.emplace(
            Llave {DatosA4A5, QStringLiteral("A5")},
            impreso(
                DatosA4A5, "PRYNOM, LUGARA5, FECHAA5",
                {{QStringLiteral("Proyecto"), 3500}, {QStringLiteral("Lugar"), 3000}, {QStringLiteral("Fecha"), 3000}},
                "FECHAA5", "FECHAA5, PRYNOM", "A5"));
        // The coordinator list's date search keeps the table's own order.
        t.emplace(Llave {DatosCoordinadorSeguridadYSalud, {}},
                  impreso(DatosCoordinadorSeguridadYSalud, "PRYNOM, FECHAVIS, LUGAR, FECHA", ColumnasConFechaVisado,
                          "FECHA", ""));
        t.emplace(Llave {DatosB1B3B4, {}},
                  impreso(DatosB1B3B4, "PRYNOM, NUMFAC, ARQNOM",
                          {{QStringLiteral("Proyecto"), 4000},
                           {QStringLiteral("Nº Factura"), 1500},
                           {QStringLiteral("Emisor"), 4000}},
                          "FECHA", "FECHA, PRYNOM"));
        t.emplace(Llave {DatosB4, QStringLiteral("B4_A")}, certificadosRetencion("A"));
        t.emplace(Llave {DatosB4, QStringLiteral("B4_P")}, certificadosRetencion("P"));
        t.emplace(Llave {DatosCertificado, {}}, certificados());
        return t;
    }();
    return tabla;
}

// A column name as the statement writes it: names with accents are quoted exactly.
QString identificador(const QString& columna)
{
    for (const QChar c : columna) {
        if (c.unicode() > 0x7f)
            return u'"' + columna + u'"';
    }
    return columna;
}

QString ordenSql(const QStringList& columnas)
{
    QStringList partes;
    partes.reserve(columnas.size());
    for (const QString& columna : columnas) {
        const bool numerica = std::any_of(ColumnasNumericas.cbegin(), ColumnasNumericas.cend(), [&](const QString& n) {
            return n.compare(columna, Qt::CaseInsensitive) == 0;
        });
        partes.append(numerica ? identificador(columna)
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

// The date a yyyy-mm-dd text names; invalid for any other text or a day the calendar lacks.
QDate fechaIso(QByteArrayView iso)
{
    if (iso.size() != 10 || iso.at(4) != '-' || iso.at(7) != '-')
        return {};
    const auto cifras = [&](int desde, int numero) {
        int valor = 0;
        for (int i = desde; i < desde + numero; ++i) {
            const char c = iso.at(i);
            if (c < '0' || c > '9')
                return -1;
            valor = valor * 10 + (c - '0');
        }
        return valor;
    };
    const int anio = cifras(0, 4);
    const int mes = cifras(5, 2);
    const int dia = cifras(8, 2);
    if (anio < 0 || mes < 0 || dia < 0 || !QDate::isValid(anio, mes, dia))
        return {};
    return QDate(anio, mes, dia);
}

// Writes one column of a row read from the database as a typed cell: whole and real numbers as
// numbers, a date column's readable text as its date, other texts and blobs as text.
void escribirCelda(FilasLista& filas, const platform::db::RowView& registro, int columna, bool esFecha)
{
    using platform::db::ColumnType;
    switch (registro.type(columna)) {
    case ColumnType::Null:
        filas.agregarNulo();
        return;
    case ColumnType::Integer:
        filas.agregarEntero(registro.integer(columna));
        return;
    case ColumnType::Real:
        filas.agregarReal(registro.real(columna));
        return;
    case ColumnType::Text:
        if (esFecha) {
            const QByteArrayView texto = registro.utf8(columna);
            const QDate fecha = fechaIso(texto);
            if (fecha.isValid())
                filas.agregarFecha(fecha);
            else
                filas.agregarTexto(textoFecha(QString::fromUtf8(texto)).toUtf8());
            return;
        }
        break;
    case ColumnType::Blob:
        break;
    }
    filas.agregarTexto(registro.utf8(columna));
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

std::optional<DefinicionLista> definicion(TipoLista tipoLista, const QString& tipoImpreso)
{
    const auto& tabla = definiciones();
    auto encontrada = tabla.find(Llave {tipoLista, tipoImpreso});
    if (encontrada == tabla.cend())
        encontrada = tabla.find(Llave {tipoLista, QString()});
    if (encontrada == tabla.cend())
        return std::nullopt;
    return encontrada->second;
}

QList<TipoConSubtipo> tipos()
{
    QList<TipoConSubtipo> resultado;
    resultado.reserve(qsizetype(definiciones().size()));
    for (const auto& [llave, definicionLista] : definiciones())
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
        consulta.sql += QStringLiteral(" ORDER BY ") + ordenSql(orden);
    return consulta;
}

FilasLista leer(platform::db::Connection& conexion, const DefinicionLista& lista, int campo, const QString& valor)
{
    const Consulta consulta = construirConsulta(lista, campo, valor);
    const int columnas = int(lista.columnas.size());
    std::vector<bool> esFecha(size_t(columnas), false);
    for (int i = 0; i < columnas; ++i)
        esFecha[size_t(i)] = lista.columnasFecha.contains(lista.columnas.at(i), Qt::CaseInsensitive);

    FilasLista filas(columnas);
    filas.reservarEspacio();
    try {
        conexion.forEachRow(consulta.sql, consulta.parametros, [&](const platform::db::RowView& registro) {
            filas.nuevaFila();
            escribirCelda(filas, registro, 0, false);
            for (int i = 0; i < columnas; ++i)
                escribirCelda(filas, registro, i + 1, esFecha[size_t(i)]);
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

} // namespace consultaListas
