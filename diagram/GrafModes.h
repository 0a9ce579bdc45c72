#pragma once
// The diagram window's codes, with the numbers its callers and files use.

// What the window's pages show; its creator sets it before adding pages.
enum class TGrafMode : int {
    Text = 0, // a text analysis: chart page and list page
    Legend = 1, // legend pages read from chart files
    BarList = 2, // a bar list
    Word = 3, // a word analysis (the word library's window)
};

// The kind of the active page: past the page pair it is the tab index itself.
enum class TPageKind : int {
    Chart = 0,
    List = 1, // also any page with a note, wherever its tab stands
};

// Which companion file of a chart file the open command reads.
enum class TOpenKind : int {
    ChartList = 0, // the chart's list, into the ChartFX list page
    ListPage = 1, // the list page's file
};
