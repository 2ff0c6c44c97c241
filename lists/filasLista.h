#pragma once

#include "lists/zonaContigua.h"

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <limits>
#include <new>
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
// back to back in one UTF-8 buffer, each row a small record pointing at its cells. A query writes
// its rows straight in (no string or list object per row), the buffers grow in place, and
// reordering the rows moves their records only. Positions are 0-based and must be valid.
class FilasLista
{
public:
    int numero() const { return int(m_filas.numero()); }
    bool vacia() const { return m_filas.vacia(); }
    void vaciar();

    void agregar(const FilaLista& fila);
    void insertar(int posicion, const FilaLista& fila);
    // Its texts stay in the buffer unused until the rows are emptied.
    void quitar(int posicion) { m_filas.quitar(posicion); }
    // Appends the rows of otras after these.
    void anexar(const FilasLista& otras);

    FilaLista fila(int posicion) const;
    std::vector<FilaLista> todas() const;
    QString clave(int posicion) const { return QString::fromUtf8(celda(posicion, 0)); }
    // The text of a column; empty for a column the row does not have.
    QString texto(int posicion, int columna) const { return QString::fromUtf8(textoUtf8(posicion, columna)); }
    QByteArrayView textoUtf8(int posicion, int columna) const { return celda(posicion, columna + 1); }
    bool marcada(int posicion) const { return m_filas[posicion].marcada; }
    QColor color(int posicion) const { return m_colores.at(m_filas[posicion].color); }

    void marcar(int posicion, bool marcada) { m_filas[posicion].marcada = marcada; }
    void colorear(int posicion, const QColor& color);
    // A column beyond the row's texts adds empty texts up to it.
    void establecerTexto(int posicion, int columna, QStringView texto);

    // Puts the rows in a new order: element i of orden is the current position of the row that
    // goes to position i.
    void reordenar(const std::vector<int>& orden);

    // Before writing the rows of a query of unknown length: room for far more rows than a list
    // shows, so that the buffers never move while they fill. The room is only reserved address
    // space: the system maps each page when a row first writes to it.
    void reservarEspacio();
    // After the last row: the room left over is given back.
    void ajustarEspacio();

    // Writing a row in place: nuevaFila(), then its cells left to right, the key first.
    void nuevaFila()
    {
        Registro registro;
        registro.primeraCelda = quint32(m_celdas.numero());
        m_filas.anadir(registro);
    }
    void agregarCelda(QByteArrayView utf8) { agregarCelda({}, utf8); }
    // A cell of two texts joined.
    void agregarCelda(QByteArrayView prefijo, QByteArrayView utf8)
    {
        m_celdas.anadir(escribir(prefijo, utf8));
        ++m_filas.ultimo().celdas;
    }

private:
    struct Tramo
    {
        quint32 inicio = 0;
        quint32 longitud = 0;
    };
    struct Registro
    {
        // The row's cells are m_celdas[primeraCelda], ... in a row: the key, then the texts.
        quint32 primeraCelda = 0;
        qint32 celdas = 0;
        // Index in m_colores; 0 is the invalid colour.
        quint16 color = 0;
        bool marcada = false;
    };

    QByteArrayView celda(int posicion, int indice) const
    {
        const Registro& registro = m_filas[posicion];
        if (indice < 0 || indice >= registro.celdas)
            return {};
        const Tramo& tramo = m_celdas[registro.primeraCelda + indice];
        // A cell is never a null view, even before the buffer holds any text: its text is empty.
        static constexpr char SinTexto = 0;
        const char* texto = m_texto.datos() ? m_texto.datos() : &SinTexto;
        return QByteArrayView(texto + tramo.inicio, tramo.longitud);
    }
    // Writes the cells of fila and returns the record that points at them.
    Registro registroDe(const FilaLista& fila);
    // Appends a text (of one or two parts) to the buffer and returns where it lies.
    Tramo escribir(QByteArrayView utf8, QByteArrayView resto = {})
    {
        const qsizetype longitud = utf8.size() + resto.size();
        // Cells are addressed with 32 bits: 4 GB of text is more than any list can show.
        if (quint64(m_texto.numero()) + quint64(longitud) > std::numeric_limits<quint32>::max())
            throw std::bad_alloc();
        const Tramo tramo {quint32(m_texto.numero()), quint32(longitud)};
        char* destino = m_texto.anadirSinValor(longitud);
        if (!utf8.isEmpty())
            std::memcpy(destino, utf8.data(), size_t(utf8.size()));
        if (!resto.isEmpty())
            std::memcpy(destino + utf8.size(), resto.data(), size_t(resto.size()));
        return tramo;
    }
    quint16 indiceColor(const QColor& color);

    ZonaContigua<char> m_texto;
    ZonaContigua<Tramo> m_celdas;
    ZonaContigua<Registro> m_filas;
    QList<QColor> m_colores {QColor()};
};
