#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

// One row of a list view: its key ("K" followed by the record's code), the texts of its columns
// from left to right, its tick and its colour (an invalid colour is the list's normal one).
struct FilaLista
{
    FilaLista() = default;
    FilaLista(QString clave, QStringList textos, bool marcada = false)
        : clave(std::move(clave))
        , textos(std::move(textos))
        , marcada(marcada)
    { }

    QString clave;
    QStringList textos;
    bool marcada = false;
    QColor color;

    // The record's code: the key without its first character.
    QString codigo() const { return clave.mid(1); }
    // The text of a column; empty for a column the row does not have.
    QString texto(int columna) const
    {
        return columna >= 0 && columna < textos.size() ? textos.at(columna) : QString();
    }
};

// The rows of a list kept compactly, for lists of 100,000 rows: every key and text of every row
// back to back in one buffer of characters, each row a small record pointing at its cells. A query
// writes its rows straight in (no string or list object per row), and reordering the rows moves
// their records only. Positions are 0-based and must be valid.
class FilasLista
{
public:
    int numero() const { return int(m_filas.size()); }
    bool vacia() const { return m_filas.empty(); }
    void vaciar();

    void agregar(const FilaLista& fila);
    void insertar(int posicion, const FilaLista& fila);
    // Appends the rows of otras after these.
    void anexar(const FilasLista& otras);

    FilaLista fila(int posicion) const;
    std::vector<FilaLista> todas() const;
    QStringView clave(int posicion) const;
    // The text of a column; empty for a column the row does not have.
    QStringView texto(int posicion, int columna) const;
    bool marcada(int posicion) const { return m_filas[size_t(posicion)].marcada; }
    const QColor& color(int posicion) const { return m_filas[size_t(posicion)].color; }

    void marcar(int posicion, bool marcada) { m_filas[size_t(posicion)].marcada = marcada; }
    void colorear(int posicion, const QColor& color) { m_filas[size_t(posicion)].color = color; }
    // A column beyond the row's texts adds empty texts up to it.
    void establecerTexto(int posicion, int columna, QStringView texto);

    // Puts the rows in a new order: element i of orden is the current position of the row that
    // goes to position i.
    void reordenar(const std::vector<int>& orden);

    // Writing a row in place: nuevaFila(), then its cells left to right, the key first.
    void nuevaFila();
    void agregarCelda(QStringView texto);
    // Room for a cell of at most capacidad characters, written from the pointer returned;
    // cerrarCelda(fin) ends the cell where the writing stopped.
    char16_t* abrirCelda(qsizetype capacidad);
    void cerrarCelda(const char16_t* fin);

private:
    struct Tramo
    {
        qsizetype inicio = 0;
        qsizetype longitud = 0;
    };
    struct Registro
    {
        // The row's cells are m_celdas[primeraCelda], ... in a row: the key, then the texts.
        qsizetype primeraCelda = 0;
        int celdas = 0;
        bool marcada = false;
        QColor color;
    };

    QStringView vista(const Tramo& tramo) const { return QStringView(m_texto.data() + tramo.inicio, tramo.longitud); }
    // Writes the cells of fila and returns the record that points at them.
    Registro registroDe(const FilaLista& fila);
    // Appends a text to the buffer and returns where it lies.
    Tramo escribir(QStringView texto);

    // m_texto holds m_usado characters of cells followed by room for more.
    std::vector<char16_t> m_texto;
    qsizetype m_usado = 0;
    std::vector<Tramo> m_celdas;
    std::vector<Registro> m_filas;
};
