#include "updater/modEsquema.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"

#include <QRegularExpression>
#include <QStringList>

using platform::db::ExclusiveAccess;

namespace modEsquema {

namespace {

// A stretch of a CREATE TABLE statement, as positions into its text.
struct Tramo
{
    qsizetype inicio = 0;
    qsizetype fin = 0;
};

bool abreCita(QChar c)
{
    return c == u'"' || c == u'\'' || c == u'`' || c == u'[';
}

// Index just past the quoted name, literal or comment that starts at i; i + 1 for any other character.
// The stored statement keeps the comments it was written with, and a comment may hold commas,
// parentheses or apostrophes.
qsizetype siguiente(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    if (abreCita(c)) {
        const QChar cierre = c == u'[' ? QChar(u']') : c;
        for (qsizetype j = i + 1; j < s.size(); ++j) {
            if (s.at(j) != cierre)
                continue;
            if (cierre != u']' && j + 1 < s.size() && s.at(j + 1) == cierre) {
                ++j; // a doubled quote stands for itself
                continue;
            }
            return j + 1;
        }
        return s.size();
    }
    if (s.mid(i, 2) == u"--") {
        const qsizetype fin = s.indexOf(u'\n', i);
        return fin < 0 ? s.size() : fin + 1;
    }
    if (s.mid(i, 2) == u"/*") {
        const qsizetype fin = s.indexOf(u"*/", i + 2);
        return fin < 0 ? s.size() : fin + 2;
    }
    return i + 1;
}

bool esEspacioOComentario(const QString& s, qsizetype i)
{
    return s.at(i).isSpace() || s.mid(i, 2) == u"--" || s.mid(i, 2) == u"/*";
}

qsizetype saltarEspacios(const QString& s, qsizetype i, qsizetype fin)
{
    while (i < fin && esEspacioOComentario(s, i))
        i = siguiente(s, i);
    return i;
}

// The parenthesis that closes the one at abre, or -1.
qsizetype cierreDe(const QString& s, qsizetype abre)
{
    int nivel = 0;
    for (qsizetype i = abre; i < s.size(); i = siguiente(s, i)) {
        if (s.at(i) == u'(')
            ++nivel;
        else if (s.at(i) == u')' && --nivel == 0)
            return i;
    }
    return -1;
}

// The first parenthesis outside names and comments: the one that opens the column definitions.
qsizetype aperturaDefiniciones(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); i = siguiente(s, i)) {
        if (s.at(i) == u'(')
            return i;
    }
    return -1;
}

// The column and constraint definitions between the parentheses, split at their top-level commas.
QList<Tramo> definiciones(const QString& s, qsizetype abre, qsizetype cierra)
{
    QList<Tramo> tramos;
    int nivel = 0;
    qsizetype inicio = abre + 1;
    for (qsizetype i = abre + 1; i < cierra; i = siguiente(s, i)) {
        if (s.at(i) == u'(') {
            ++nivel;
        } else if (s.at(i) == u')') {
            --nivel;
        } else if (s.at(i) == u',' && nivel == 0) {
            tramos.append({inicio, i});
            inicio = i + 1;
        }
    }
    tramos.append({inicio, cierra});
    return tramos;
}

bool esCaracterDePalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The word or quoted name starting at i (unquoted) and the index past it.
std::pair<QString, qsizetype> leerNombre(const QString& s, qsizetype i, qsizetype fin)
{
    if (i >= fin)
        return {QString(), i};
    if (abreCita(s.at(i))) {
        const qsizetype pasado = siguiente(s, i);
        QString nombre = s.mid(i + 1, pasado - i - 2);
        if (s.at(i) != u'[')
            nombre.replace(QString(2, s.at(i)), QString(s.at(i)));
        return {nombre, pasado};
    }
    qsizetype j = i;
    while (j < fin && esCaracterDePalabra(s.at(j)))
        ++j;
    return {s.mid(i, j - i), j};
}

// Words that end a column's type name and begin its constraints.
bool esPalabraDeRestriccion(const QString& palabra)
{
    static const QStringList palabras {
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),   QStringLiteral("NOT"),     QStringLiteral("NULL"),
        QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),     QStringLiteral("DEFAULT"), QStringLiteral("COLLATE"),
        QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"), QStringLiteral("AS")};
    return palabras.contains(palabra, Qt::CaseInsensitive);
}

// Inside one column definition: the text between the parentheses of its type's width, or nothing.
std::optional<Tramo> anchoEnDefinicion(const QString& s, const Tramo& definicion)
{
    qsizetype i = saltarEspacios(s, definicion.inicio, definicion.fin);
    i = leerNombre(s, i, definicion.fin).second;
    bool hayTipo = false;
    for (;;) {
        i = saltarEspacios(s, i, definicion.fin);
        if (i >= definicion.fin || !esCaracterDePalabra(s.at(i)))
            break;
        const auto [palabra, pasado] = leerNombre(s, i, definicion.fin);
        if (esPalabraDeRestriccion(palabra))
            return std::nullopt;
        hayTipo = true;
        i = pasado;
    }
    if (!hayTipo || i >= definicion.fin || s.at(i) != u'(')
        return std::nullopt;
    const qsizetype cierra = cierreDe(s, i);
    if (cierra < 0 || cierra > definicion.fin)
        return std::nullopt;
    return Tramo {i + 1, cierra};
}

// The definition of one column among those of a CREATE TABLE statement.
std::optional<Tramo> definicionDeColumna(const QString& s, const QString& columna)
{
    const qsizetype abre = aperturaDefiniciones(s);
    const qsizetype cierra = abre < 0 ? -1 : cierreDe(s, abre);
    if (cierra < 0)
        return std::nullopt;
    const auto tramos = definiciones(s, abre, cierra);
    for (const Tramo& definicion : tramos) {
        const qsizetype inicio = saltarEspacios(s, definicion.inicio, definicion.fin);
        if (leerNombre(s, inicio, definicion.fin).first.compare(columna, Qt::CaseInsensitive) == 0)
            return definicion;
    }
    return std::nullopt;
}

QString citado(const QString& nombre)
{
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

platform::db::Params tablaComoParametro(const QString& tabla)
{
    return {{QStringLiteral(":tabla"), tabla}};
}

QString sentenciaDeTabla(ExclusiveAccess& bd, const QString& tabla)
{
    const auto filas = bd.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                               "lower(name) = lower(:tabla)"),
                                tablaComoParametro(tabla));
    if (filas.isEmpty())
        throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("No existe la tabla '%1'").arg(tabla));
    return filas.first().text(QStringLiteral("sql"));
}

platform::Error noSeReconoce(const QString& tabla, const QString& columna)
{
    return platform::Error(
        platform::errors::DatabaseCommand,
        QStringLiteral("No se reconoce la definición de la columna '%1' de la tabla '%2'").arg(columna, tabla));
}

// Gives the rebuilt table the old table's name. Views and triggers that name the old table are
// left as they are: they are right again once the name is back, whereas a rename that checked them
// would refuse while the old table is gone.
void renombrarSinRevisarReferencias(ExclusiveAccess& bd, const QString& provisional, const QString& tabla)
{
    const int legado = bd.query(QStringLiteral("PRAGMA legacy_alter_table")).first().value(0).toInt();
    bd.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        bd.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(citado(provisional), citado(tabla)));
    } catch (const platform::Error&) {
        bd.execute(QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legado));
        throw;
    }
    bd.execute(QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legado));
}

// Replaces a table by one made from nuevaSentencia (its CREATE TABLE statement with the same
// columns, one of them wider, or one more), all in one savepoint. Rows are copied by column name,
// so that a column added in the middle comes out empty.
void reconstruir(ExclusiveAccess& bd, const QString& tabla, const QString& nuevaSentencia)
{
    const QString provisional = tabla + QStringLiteral("_reconstruida");
    bd.inSavepoint([&] {
        QStringList columnas;
        const auto filas = bd.query(QStringLiteral("SELECT name FROM pragma_table_info(:tabla) ORDER BY cid"),
                                    tablaComoParametro(tabla));
        for (const auto& fila : filas)
            columnas.append(citado(fila.text(QStringLiteral("name"))));
        // Indexes and triggers go with the dropped table; the key sequence must not fall back to
        // the highest remaining key, or a deleted record's code would be given out again.
        const auto acompanantes = bd.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', "
                                                          "'trigger') AND lower(tbl_name) = lower(:tabla) AND sql "
                                                          "IS NOT NULL ORDER BY rowid"),
                                           tablaComoParametro(tabla));
        const auto secuencia = existeTabla(bd, QStringLiteral("sqlite_sequence"))
            ? bd.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(:tabla)"),
                       tablaComoParametro(tabla))
            : platform::db::Rows();

        const QString lista = columnas.join(QStringLiteral(", "));
        bd.execute(QStringLiteral("CREATE TABLE %1 %2")
                       .arg(citado(provisional), nuevaSentencia.mid(aperturaDefiniciones(nuevaSentencia))));
        bd.execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(citado(provisional), lista, citado(tabla)));
        bd.execute(QStringLiteral("DROP TABLE %1").arg(citado(tabla)));
        renombrarSinRevisarReferencias(bd, provisional, tabla);
        for (const auto& acompanante : acompanantes)
            bd.execute(acompanante.text(QStringLiteral("sql")));
        if (!secuencia.isEmpty()) {
            bd.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE lower(name) = lower(:tabla)"),
                       tablaComoParametro(tabla));
            bd.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:tabla, :seq)"),
                       {{QStringLiteral(":tabla"), tabla}, {QStringLiteral(":seq"), secuencia.first().value(0)}});
        }
    });
}

} // namespace

std::optional<int> anchoDeclarado(const QString& tipo)
{
    static const QRegularExpression ancho(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto encontrado = ancho.match(tipo);
    if (!encontrado.hasMatch())
        return std::nullopt;
    return encontrado.captured(1).toInt();
}

std::optional<QString> definicionConAncho(const QString& createTable, const QString& columna, int ancho)
{
    const auto definicion = definicionDeColumna(createTable, columna);
    const auto dentro = definicion ? anchoEnDefinicion(createTable, *definicion) : std::nullopt;
    if (!dentro || !anchoDeclarado(u'(' + createTable.mid(dentro->inicio, dentro->fin - dentro->inicio) + u')'))
        return std::nullopt;
    QString resultado = createTable;
    return resultado.replace(dentro->inicio, dentro->fin - dentro->inicio, QString::number(ancho));
}

std::optional<QString> definicionConColumna(const QString& createTable, const QString& despuesDe,
                                            const QString& columna, const QString& tipo)
{
    const auto anterior = definicionDeColumna(createTable, despuesDe);
    if (!anterior)
        return std::nullopt;
    QString resultado = createTable;
    return resultado.insert(anterior->fin, QStringLiteral(",\n    %1 %2").arg(columna, tipo));
}

bool existeTabla(ExclusiveAccess& bd, const QString& tabla)
{
    return !bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "lower(name) = lower(:tabla)"),
                     tablaComoParametro(tabla))
                .isEmpty();
}

std::optional<QString> tipoColumna(ExclusiveAccess& bd, const QString& tabla, const QString& columna)
{
    const auto filas
        = bd.query(QStringLiteral("SELECT name, type FROM pragma_table_info(:tabla)"), tablaComoParametro(tabla));
    for (const auto& fila : filas) {
        if (fila.text(QStringLiteral("name")).compare(columna, Qt::CaseInsensitive) == 0)
            return fila.text(QStringLiteral("type"));
    }
    return std::nullopt;
}

bool ampliarColumna(ExclusiveAccess& bd, const QString& tabla, const QString& columna, int ancho)
{
    const QString sentencia = sentenciaDeTabla(bd, tabla);
    const auto tipo = tipoColumna(bd, tabla, columna);
    if (!tipo) {
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("No existe la columna '%1' en la tabla '%2'").arg(columna, tabla));
    }
    const auto anchoActual = anchoDeclarado(*tipo);
    // A type without a declared width holds text of any length already.
    if (!anchoActual || *anchoActual >= ancho)
        return false;
    const auto nuevaSentencia = definicionConAncho(sentencia, columna, ancho);
    if (!nuevaSentencia)
        throw noSeReconoce(tabla, columna);
    reconstruir(bd, tabla, *nuevaSentencia);
    return true;
}

bool crearTabla(ExclusiveAccess& bd, const QString& tabla, const QString& definicion)
{
    if (existeTabla(bd, tabla))
        return false;
    bd.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(citado(tabla), definicion));
    return true;
}

bool anadirColumna(ExclusiveAccess& bd, const QString& tabla, const QString& columna, const QString& tipo,
                   const QString& despuesDe)
{
    const QString sentencia = sentenciaDeTabla(bd, tabla);
    if (tipoColumna(bd, tabla, columna))
        return false;
    if (despuesDe.isEmpty()) {
        bd.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(citado(tabla), citado(columna), tipo));
        return true;
    }
    const auto nuevaSentencia = definicionConColumna(sentencia, despuesDe, columna, tipo);
    if (!nuevaSentencia)
        throw noSeReconoce(tabla, despuesDe);
    reconstruir(bd, tabla, *nuevaSentencia);
    return true;
}

} // namespace modEsquema
