/*
 * Holds a project's architects as a table model whose rows are the data, from which the view draws
 * text, ticks and colour. Changes made by the program go through the setters, which announce the
 * affected row; a tick made by the user enters through setData, which uses the same setter and
 * then emits casillaCambiada. ArquitectoLista::enlace turns a row back into the link to store, and
 * mismosArquitectos compares two lists for unsaved changes.
 */
#include "projects/modeloArquitectos.h"

#include "base/formatoNumeros.h"
#include "base/vinculos.h"

#include <algorithm>
#include <cmath>

namespace {

const QString Si = QStringLiteral("SI");
const QString No = QStringLiteral("NO");

struct DatosColumna
{
    const char16_t* titulo;
    int anchoTwips;
};

// In the order of the Columna enum; the number of entries is also what columnCount returns.
constexpr DatosColumna Columnas[] = {
    {u"Nombre", 6000},
    {u"Nº Col. / Registro", 1440},
    {u"% Part.", 800},
    {u"Es autor", 1000},
};

} // namespace

datosProyectos::ArquitectoProyecto ArquitectoLista::enlace() const
{
    datosProyectos::ArquitectoProyecto actual {codigo(),          numCol,          porcentaje, esAutor,
                                               perteneceSociedad, esPropiaSociedad};
    // No stored link, or a row edited since the load: the row's present values win.
    if (!guardado || !guardado->mismoEnlace(actual))
        return actual;
    // Unchanged row: the whole stored link is returned rather than the one rebuilt above, with
    // comoSeGuardo telling the writer so.
    datosProyectos::ArquitectoProyecto tal = *guardado;
    tal.comoSeGuardo = true;
    return tal;
}

bool mismosArquitectos(const QList<ArquitectoLista>& unos, const QList<ArquitectoLista>& otros)
{
    // With equal sizes and no repeated codes, finding each architect of one list in the other is
    // enough; no second pass the other way is needed.
    if (unos.size() != otros.size())
        return false;
    return std::all_of(unos.cbegin(), unos.cend(), [&otros](const ArquitectoLista& uno) {
        const auto otro = std::find_if(otros.cbegin(), otros.cend(),
                                       [&uno](const ArquitectoLista& a) { return a.codigo() == uno.codigo(); });
        return otro != otros.cend() && mismoTexto(uno.numCol, otro->numCol) && uno.porcentaje == otro->porcentaje
            && uno.esAutor == otro->esAutor && uno.perteneceSociedad == otro->perteneceSociedad;
    });
}

ModeloArquitectos::ModeloArquitectos(QObject* parent)
    : QAbstractTableModel(parent)
{ }

ModeloArquitectos::~ModeloArquitectos() = default;

int ModeloArquitectos::anchoTwips(int columna)
{
    return Columnas[columna].anchoTwips;
}

int ModeloArquitectos::posicion(qint32 codigo) const
{
    for (int i = 0; i < numeroFilas(); ++i) {
        if (m_filas.at(i).codigo() == codigo)
            return i;
    }
    return -1;
}

int ModeloArquitectos::propiaSociedad() const
{
    for (int i = 0; i < numeroFilas(); ++i) {
        if (m_filas.at(i).esPropiaSociedad)
            return i;
    }
    return -1;
}

QList<ArquitectoLista> ModeloArquitectos::miembros() const
{
    QList<ArquitectoLista> marcados;
    for (const ArquitectoLista& a : m_filas) {
        if (a.perteneceSociedad)
            marcados.append(a);
    }
    return marcados;
}

// Does not look for a repeated code; posicion and contiene would see only the first of two equal
// ones, so callers test contiene beforehand if it matters.
void ModeloArquitectos::agregar(const ArquitectoLista& arquitecto)
{
    beginInsertRows({}, numeroFilas(), numeroFilas());
    m_filas.append(arquitecto);
    endInsertRows();
}

void ModeloArquitectos::quitar(int posicion)
{
    if (posicion < 0 || posicion >= numeroFilas())
        return;
    // The row must leave the list between the begin and end calls, or attached views lose track of
    // their rows.
    beginRemoveRows({}, posicion, posicion);
    m_filas.removeAt(posicion);
    endRemoveRows();
}

// Unlike quitar, this and the other setters by position do not check it: it must be a row of the
// list. No casillaCambiada comes from here, so code reacting to that signal can call it without
// being called again.
void ModeloArquitectos::marcar(int posicion, bool perteneceSociedad)
{
    m_filas[posicion].perteneceSociedad = perteneceSociedad;
    filaCambiada(posicion);
}

void ModeloArquitectos::establecerPorcentaje(int posicion, const datosProyectos::Participacion& porcentaje)
{
    m_filas[posicion].porcentaje = porcentaje;
    filaCambiada(posicion);
}

void ModeloArquitectos::establecerAutores(const QList<qint32>& autores)
{
    for (int i = 0; i < numeroFilas(); ++i) {
        // Codes with no row in the list are ignored.
        m_filas[i].esAutor = autores.contains(m_filas.at(i).codigo());
        filaCambiada(i);
    }
}

void ModeloArquitectos::establecerPropiaSociedad(int posicion)
{
    for (int i = 0; i < numeroFilas(); ++i) {
        ArquitectoLista& a = m_filas[i];
        // Runs over all rows so that a former own company loses the mark; it keeps its empty share
        // until one is set or calculated. A position of -1 leaves the list with no own company.
        a.esPropiaSociedad = i == posicion;
        if (i == posicion) {
            a.perteneceSociedad = false;
            a.porcentaje = {};
        }
        filaCambiada(i);
    }
}

void ModeloArquitectos::establecerOrdinario(int posicion, const datosProyectos::Participacion& porcentaje)
{
    // Cleared first, because the call below announces the row and the view then redraws colour and
    // share together.
    m_filas[posicion].esPropiaSociedad = false;
    establecerPorcentaje(posicion, porcentaje);
}

void ModeloArquitectos::calcularPorcentajesParticipacion()
{
    const int sociedad = propiaSociedad();
    const int ordinarias = sociedad >= 0 ? numeroFilas() - 1 : numeroFilas();
    // Also stops the division by zero when the own company is the only row.
    if (ordinarias <= 0)
        return;
    // The share is taken to two decimals first and then to a whole number, halves to the even one.
    const qint64 base = qint64(std::nearbyint(formatoNumeros::redondear(100.0 / ordinarias, 2)));
    int vistas = 0;
    for (int i = 0; i < numeroFilas(); ++i) {
        if (i == sociedad) {
            m_filas[i].porcentaje = {};
        } else {
            ++vistas;
            const qint64 parte = vistas == ordinarias ? 100 - base * (ordinarias - 1) : base;
            // Kept as an integer in hundredths: 33 percent is 3300.
            m_filas[i].porcentaje = {parte * 100, {}};
        }
        filaCambiada(i);
    }
}

void ModeloArquitectos::filaCambiada(int posicion)
{
    // Covers the full row, since a change may touch the tick, the text and the colour, which is
    // drawn in each column.
    emit dataChanged(index(posicion, 0), index(posicion, columnCount() - 1));
}

int ModeloArquitectos::rowCount(const QModelIndex& parent) const
{
    // A table has no children: under a valid parent the count must be 0.
    return parent.isValid() ? 0 : numeroFilas();
}

int ModeloArquitectos::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(Columnas));
}

QVariant ModeloArquitectos::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= numeroFilas())
        return {};
    const ArquitectoLista& a = m_filas.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Nombre:
            return a.nombre;
        case NumCol:
            return a.numCol;
        case Porcentaje:
            return datosProyectos::textoParticipacion(a.porcentaje);
        case EsAutor:
            return a.esAutor ? Si : No;
        default:
            return {};
        }
    case Qt::CheckStateRole:
        // An empty value, unlike Unchecked, makes the view draw no box, so only the first column
        // has one.
        return index.column() == 0 ? QVariant(a.perteneceSociedad ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ForegroundRole:
        return a.esPropiaSociedad ? QVariant(Azul) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloArquitectos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf16(Columnas[section].titulo);
}

Qt::ItemFlags ModeloArquitectos::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloArquitectos::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the tick can be edited through the view; shares and authors change through the setters.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= numeroFilas())
        return false;
    // The row is updated before the signal, so whoever receives it already reads the new tick.
    marcar(index.row(), value.toInt() == Qt::Checked);
    emit casillaCambiada(index.row());
    return true;
}
