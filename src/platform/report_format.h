#pragma once

// The report template format (.lrf): an XML document whose report lies under
// the key "LazReport/", that is a <LazReport> element, either the document
// element itself or a child of a <CONFIG> document element. The engine reads
// the subset below; any other element or attribute is skipped.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <CONFIG>
//     <LazReport>
//       <Page Width="210" Height="297" LeftMargin="10" TopMargin="10"
//             RightMargin="10" BottomMargin="10">
//         <Band Type="ReportTitle" Height="60">
//           <Memo Name="Memo1" Left="0" Top="0" Width="718" Height="24"
//                 Font="DejaVu Sans" Size="14" Bold="1" Italic="0" Underline="0"
//                 Colour="#000000" Align="Center" VAlign="Center" WordWrap="0"
//                 Frame="LTRB" FrameWidth="1" FrameColour="#000000" Fill="#E0E0E0">
//             <Text>VERIFICA PLINTO - combinazione [combo]</Text>
//             <Text>N = [N]</Text>
//           </Memo>
//           <Picture Name="Picture1" Left="0" Top="30" Width="400" Height="300" Frame="LTRB">
//             <Text>Chart1</Text>
//           </Picture>
//           <Line Left="0" Top="58" Width="718" Height="0" PenWidth="1" Colour="#000000"/>
//         </Band>
//         <Band Type="MasterHeader" Height="20"> ... </Band>
//         <Band Type="MasterData" Height="18" DataSet="frUserDataset1"> ... </Band>
//         <Band Type="ReportSummary" Height="80"> ... </Band>
//         <Band Type="PageHeader" Height="30"> ... </Band>
//         <Band Type="PageFooter" Height="20"> ... </Band>
//       </Page>
//       <Page> ... a further page of the template starts a new page ... </Page>
//     </LazReport>
//   </CONFIG>
//
// Page: Width and Height in millimetres (A4 portrait, 210 x 297, when absent);
// the four margins in millimetres (10 when absent). A page of W millimetres is
// round(W / 25.4 * 96) pixels wide at zoom 1.
//
// Band: Type is one of PageHeader, ReportTitle, MasterHeader, MasterData,
// ReportSummary, PageFooter; Height in pixels. The bands of a template page
// are laid out from the top margin down in document order, except that the
// PageHeader goes at the top and the PageFooter at the bottom of every
// printed page. A MasterData band is printed once per row of the dataset its
// DataSet attribute names (OnFirst, then OnCheckEOF before each row and
// OnNext after it; an unknown dataset prints no rows); the MasterHeader just
// before it is printed before its first row and again at the top of every
// new page its rows run onto. A band that does not fit above the page footer
// starts a new page.
//
// Views (Memo, Picture, Line): Left from the page's left margin, Top from the
// band's top, Width and Height, all in pixels. A Memo's <Text> elements are
// its lines; within a line, [name] is a variable whose text the program
// gives (a '[' without a closing ']' is kept as it stands). Font is a family
// name (DejaVu Sans when absent), Size in points (10), Bold, Italic and
// Underline are 0 or 1, Colour and FrameColour are #RRGGBB (black), Fill is
// #RRGGBB or absent (no fill). Align is Left, Center, Right or Justify (Left);
// VAlign is Top, Center or Bottom (Top); WordWrap 1 breaks long lines inside
// the width. Frame lists the drawn sides among L, T, R, B (none when absent),
// FrameWidth is in pixels (1). A Picture's first <Text> line names what the
// program draws into it (e.g. "Chart1"); its image is scaled into the view
// keeping its proportions, centred. A Line is drawn from (Left, Top) to
// (Left + Width, Top + Height) with PenWidth pixels in Colour.
//
// Further rules of the engine:
// - The MasterHeader goes with the first row of its data: when both do not fit
//   they start a new page together; a dataset without rows prints neither.
// - A MasterData band without DataSet, or naming a dataset the report was not
//   given, prints no rows; so does a dataset without OnCheckEOF. A DataSet
//   name that two of the report's datasets carry stops the preparation.
// - In "[a [b] c]" the name is "b": the last '[' before a ']' opens it; "[]"
//   is kept as it stands; a name is taken exactly, blanks included.
// - The first PageHeader and the first PageFooter of a page count, others are
//   skipped. A band taller than the room between them is still printed, alone
//   on a page.
// - A memo's text stands 2 pixels inside its left and right sides and is cut at
//   its edges; a picture view without an image draws only its frame.
// - A document whose <LazReport> holds no <Page> is refused.
