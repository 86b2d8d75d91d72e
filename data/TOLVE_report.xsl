<?xml version="1.0" encoding="UTF-8"?>
<!--
  TOLVE safety report: turns the report document written by TOLVE into one
  self-contained HTML page. The page uses no script and no external resource
  (no fonts, images or style files), so it opens anywhere without a network.

  Layout of the page:
    - title block with the project file, the date and the units;
    - the notes on the purpose of the report;
    - contents with a link to every part of the page;
    - Input: central area, legs with their approach curves, AADT table;
    - Output: one section per accident table group, with its legend (flag
      lines highlighted), its notes and its tables; flagged values (a value
      followed by *** or ###) are highlighted and keep their mark;
    - accident totals.
  On paper the page prints on A4 portrait; table headers repeat on every
  page, rows are not split across pages, and the lines that close a table
  stay on the page of its last rows.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="html" encoding="UTF-8" indent="no"
              doctype-system="about:legacy-compat"/>
  <xsl:strip-space elements="*"/>

  <!-- ============================================================ page -->
  <xsl:template match="/">
    <html lang="en">
      <head>
        <meta name="viewport" content="width=device-width, initial-scale=1"/>
        <title>
          <xsl:text>TOLVE Safety Report</xsl:text>
          <xsl:if test="string(TOLVE/Data_File)">
            <xsl:text> - </xsl:text>
            <xsl:call-template name="file-leaf">
              <xsl:with-param name="path" select="TOLVE/Data_File"/>
            </xsl:call-template>
          </xsl:if>
        </title>
        <style type="text/css">
          :root { --ink: #1b2430; --muted: #5b6675; --rule: #c9d1db; --band: #eef2f6;
                  --head: #24466b; --flag-bg: #ffe1dc; --flag-ink: #9b1c0c; --total: #f4f1e6; }
          html { font-size: 10.5pt; }
          body { margin: 0 auto; max-width: 1200px; padding: 1.5rem 2rem 3rem;
                 font-family: "Segoe UI", "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
                 color: var(--ink); background: #fff; line-height: 1.4; }
          header.report { border-bottom: 3px solid var(--head); padding-bottom: .6rem; margin-bottom: 1rem; }
          header.report h1 { margin: 0 0 .3rem; font-size: 1.7rem; color: var(--head); letter-spacing: .02em; }
          dl.meta { display: grid; grid-template-columns: max-content 1fr; gap: .15rem 1rem; margin: 0; }
          dl.meta dt { font-weight: 600; color: var(--muted); }
          dl.meta dd { margin: 0; word-break: break-all; }
          h2 { font-size: 1.3rem; color: var(--head); border-bottom: 1px solid var(--rule);
               padding-bottom: .2rem; margin: 2rem 0 .8rem; }
          h3 { font-size: 1.1rem; margin: 1.6rem 0 .5rem; color: var(--head); }
          h4 { font-size: .98rem; margin: 1.1rem 0 .35rem; }
          nav.contents ol { margin: .2rem 0; padding-left: 1.4rem; columns: 2; }
          nav.contents a { color: var(--head); text-decoration: none; }
          nav.contents a:hover { text-decoration: underline; }
          .notes p { margin: .25rem 0; }
          .notes .indent-1 { margin-left: 1.5rem; }
          .notes .indent-2 { margin-left: 3rem; }
          .legend { background: var(--band); border-left: 4px solid var(--head); padding: .5rem .8rem;
                    margin: .4rem 0 .8rem; font-size: .92rem; }
          .legend p { margin: 0; white-space: pre-wrap; }
          .legend p.flag-line { color: var(--flag-ink); font-weight: 600; }
          .legend p.blank { height: .5rem; }
          .table-notes { margin: .3rem 0; font-size: .93rem; }
          .table-notes p { margin: .05rem 0; white-space: pre-wrap; }
          .group-footer { margin: .6rem 0 0; font-weight: 600; }
          .group-footer p { margin: .1rem 0; }
          table { border-collapse: collapse; margin: .3rem 0 .6rem; font-size: .9rem; }
          caption { text-align: left; font-weight: 600; padding: .2rem 0; color: var(--head); }
          th, td { border: 1px solid var(--rule); padding: .22rem .45rem; vertical-align: bottom; }
          thead th { background: var(--head); color: #fff; font-weight: 600; text-align: center;
                     vertical-align: middle; font-size: .85rem; }
          tbody td { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
          tbody td.label { text-align: left; }
          tbody tr:nth-child(even) td { background: #f8fafc; }
          tbody tr.total td { background: var(--total); font-weight: 600; border-top: 2px solid var(--ink); }
          tbody tr.total td.empty { background: #fff; border-left-color: transparent; border-right-color: transparent; }
          td.flag, tbody tr:nth-child(even) td.flag { background: var(--flag-bg); color: var(--flag-ink);
                     font-weight: 700; outline: 2px solid var(--flag-ink); outline-offset: -2px; }
          table.attributes th { text-align: left; background: var(--band); color: var(--ink); font-weight: 600; }
          table.attributes td { text-align: left; }
          .leg { margin: .4rem 0 1rem; }
          .empty-group { color: var(--muted); font-style: italic; }
          footer.report { margin-top: 2.5rem; border-top: 1px solid var(--rule); padding-top: .4rem;
                          color: var(--muted); font-size: .85rem; }
          @page { size: A4 portrait; margin: 14mm 12mm 16mm; }
          @media print {
            html { font-size: 8.5pt; }
            body { max-width: none; padding: 0; }
            nav.contents { display: none; }
            thead { display: table-header-group; }
            tfoot { display: table-footer-group; }
            tr, .legend p, .table-notes { break-inside: avoid; page-break-inside: avoid; }
            h2, h3, h4 { break-after: avoid; page-break-after: avoid; }
            /* A table's closing lines (its averages and the leg's rate and
               cost) stay on the page of its last two rows. */
            .table-notes.FooterNotes { break-before: avoid; page-break-before: avoid; }
            table.data:has(+ .FooterNotes) > tbody > tr:last-child { break-before: avoid; page-break-before: avoid; }
            section.group { break-before: page; page-break-before: always; }
            /* The output's heading starts a page and stays with its first group. */
            section.output { break-before: page; page-break-before: always; }
            section.output > h2 + section.group { break-before: auto; page-break-before: auto; }
            /* Legend lines are broken in the document already: small enough
               to fit the A4 width, so that they are not wrapped again. */
            .legend { font-size: 6.6pt; }
            /* A table as wide as the page keeps its right-hand rule inside it. */
            table { max-width: calc(100% - 2px); }
            thead th { background: #dde3ea !important; color: #000 !important; }
            td.flag { background: #ffd3cb !important; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
            tbody tr:nth-child(even) td { background: #fff; }
            tbody tr.total td { background: #f1f1f1; }
            a { color: inherit; text-decoration: none; }
          }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="TOLVE"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="TOLVE">
    <header class="report">
      <h1>TOLVE Roundabout Safety Report</h1>
      <dl class="meta">
        <dt>Project file</dt><dd><xsl:value-of select="Data_File"/></dd>
        <dt>Report created</dt><dd><xsl:value-of select="Date_Created"/></dd>
        <xsl:for-each select="Units">
          <dt>Units</dt>
          <dd>
            <xsl:text>lengths in </xsl:text>
            <xsl:call-template name="unit-words"><xsl:with-param name="unit" select="@LinearUnit"/></xsl:call-template>
            <xsl:text>s, volumes in </xsl:text>
            <xsl:call-template name="unit-words"><xsl:with-param name="unit" select="@VolumeUnit"/></xsl:call-template>
            <xsl:text>s, directions in </xsl:text>
            <xsl:call-template name="unit-words"><xsl:with-param name="unit" select="@DirectionUnit"/></xsl:call-template>
            <xsl:text>, speeds in </xsl:text><xsl:value-of select="@SpeedUnit"/>
          </dd>
        </xsl:for-each>
      </dl>
    </header>

    <nav class="contents">
      <h2 id="contents">Contents</h2>
      <ol>
        <li><a href="#notes">Purpose of this report</a></li>
        <li><a href="#input">Input: roundabout geometry and traffic</a></li>
        <xsl:for-each select="Output/Report/Tables/TableGroup">
          <li><a href="#group-{position()}"><xsl:value-of select="@Name"/></a></li>
        </xsl:for-each>
      </ol>
    </nav>

    <xsl:apply-templates select="Notes"/>
    <xsl:apply-templates select="Input"/>
    <xsl:apply-templates select="Output"/>

    <footer class="report">
      <xsl:text>Generated by TOLVE from </xsl:text>
      <xsl:call-template name="file-leaf">
        <xsl:with-param name="path" select="Data_File"/>
      </xsl:call-template>
      <xsl:text>. Values marked *** or ### exceed the design limits given in the legend of their table group.</xsl:text>
    </footer>
  </xsl:template>

  <!-- =========================================================== notes -->
  <xsl:template match="Notes">
    <section class="notes" id="notes">
      <h2>Purpose of this report</h2>
      <xsl:for-each select="Note">
        <p class="indent-{@Indent}"><xsl:value-of select="."/></p>
      </xsl:for-each>
    </section>
  </xsl:template>

  <!-- =========================================================== input -->
  <xsl:template match="Input">
    <section class="input" id="input">
      <h2>Input: roundabout geometry and traffic</h2>
      <xsl:apply-templates select="Centre"/>
      <xsl:apply-templates select="Legs"/>
      <xsl:apply-templates select="Table"/>
    </section>
  </xsl:template>

  <xsl:template match="Centre">
    <h3>Central area</h3>
    <table class="attributes">
      <tbody>
        <tr><th>Central island radius</th><td><xsl:value-of select="@Radius"/></td></tr>
        <tr><th>Circulating carriageway width</th><td><xsl:value-of select="@Width"/></td></tr>
        <tr><th>Circulating lanes</th><td><xsl:value-of select="@Lanes"/></td></tr>
        <tr><th>Central island edge</th><td><xsl:value-of select="@EdgeType"/></td></tr>
        <xsl:for-each select="Cgpoint">
          <tr>
            <th>Export centre (<xsl:value-of select="@Name"/>), X Y in metres</th>
            <td><xsl:value-of select="."/></td>
          </tr>
        </xsl:for-each>
      </tbody>
    </table>
  </xsl:template>

  <xsl:template match="Legs">
    <h3>Legs</h3>
    <table class="legs">
      <caption>Leg axes (bearing in decimal degrees clockwise from north, offset in metres)</caption>
      <thead>
        <tr>
          <th>Leg</th><th>Carriageways</th><th>Bearing</th><th>Centre offset</th>
          <th>Speed environment (km/h)</th><th>Approach curves</th>
        </tr>
      </thead>
      <tbody>
        <xsl:for-each select="Leg">
          <tr>
            <td><xsl:value-of select="@Number"/></td>
            <td class="label"><xsl:value-of select="@Type"/></td>
            <td><xsl:value-of select="@Bearing"/></td>
            <td><xsl:value-of select="@CentreOffset"/></td>
            <td><xsl:value-of select="@SpeedEnvironment"/></td>
            <td><xsl:value-of select="Approach/@ApproachCurves"/></td>
          </tr>
        </xsl:for-each>
      </tbody>
    </table>

    <xsl:if test="Leg/Approach">
      <h4>Approach carriageways (metres)</h4>
      <table class="approaches">
        <thead>
          <tr>
            <th>Leg</th><th>Width</th><th>Median offset</th><th>Lanes</th>
            <th>Right edge radius</th><th>Right edge</th><th>Left edge radius</th><th>Left edge</th>
            <th>Approach curves</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="Leg[Approach]">
            <xsl:for-each select="Approach">
              <tr>
                <td><xsl:value-of select="../@Number"/></td>
                <td><xsl:value-of select="@Width"/></td>
                <td><xsl:value-of select="@MedianOffset"/></td>
                <td><xsl:value-of select="@Lanes"/></td>
                <td><xsl:value-of select="@EdgeRadiusRight"/></td>
                <td class="label"><xsl:value-of select="@EdgeTypeRight"/></td>
                <td><xsl:value-of select="@EdgeRadiusLeft"/></td>
                <td class="label"><xsl:value-of select="@EdgeTypeLeft"/></td>
                <td><xsl:value-of select="@ApproachCurves"/></td>
              </tr>
            </xsl:for-each>
          </xsl:for-each>
        </tbody>
      </table>
    </xsl:if>

    <xsl:if test="Leg/Approach/PreceedingCurve">
      <h4>Approach curves (metres; curve 1 is nearest the entry)</h4>
      <table class="curves">
        <thead>
          <tr>
            <th>Leg</th><th>Curve</th>
            <th>Right radius</th><th>Right length</th><th>Right curve</th><th>Right edge</th>
            <th>Left radius</th><th>Left length</th><th>Left curve</th><th>Left edge</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="Leg/Approach/PreceedingCurve">
            <tr>
              <td><xsl:value-of select="../../@Number"/></td>
              <td><xsl:value-of select="@Number"/></td>
              <td><xsl:value-of select="@EdgeRadiusRight"/></td>
              <td><xsl:value-of select="@EdgeLengthRight"/></td>
              <td class="label"><xsl:value-of select="@CurveTypeRight"/></td>
              <td class="label"><xsl:value-of select="@EdgeTypeRight"/></td>
              <td><xsl:value-of select="@EdgeRadiusLeft"/></td>
              <td><xsl:value-of select="@EdgeLengthLeft"/></td>
              <td class="label"><xsl:value-of select="@CurveTypeLeft"/></td>
              <td class="label"><xsl:value-of select="@EdgeTypeLeft"/></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </xsl:if>

    <xsl:if test="Leg/Departure">
      <h4>Departure carriageways (metres)</h4>
      <table class="departures">
        <thead>
          <tr>
            <th>Leg</th><th>Width</th><th>Median offset</th><th>Lanes</th>
            <th>Right edge radius</th><th>Right edge</th><th>Left edge radius</th><th>Left edge</th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="Leg/Departure">
            <tr>
              <td><xsl:value-of select="../@Number"/></td>
              <td><xsl:value-of select="@Width"/></td>
              <td><xsl:value-of select="@MedianOffset"/></td>
              <td><xsl:value-of select="@Lanes"/></td>
              <td><xsl:value-of select="@EdgeRadiusRight"/></td>
              <td class="label"><xsl:value-of select="@EdgeTypeRight"/></td>
              <td><xsl:value-of select="@EdgeRadiusLeft"/></td>
              <td class="label"><xsl:value-of select="@EdgeTypeLeft"/></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- The traffic table of the input section and every results table. -->
  <xsl:template match="Table">
    <xsl:if test="@Name">
      <h4><xsl:value-of select="@Name"/></h4>
    </xsl:if>
    <xsl:apply-templates select="HeaderNotes"/>
    <xsl:apply-templates select="Rows"/>
    <xsl:apply-templates select="FooterNotes"/>
  </xsl:template>

  <xsl:template match="HeaderNotes | FooterNotes">
    <div class="table-notes {local-name()}">
      <xsl:for-each select="Note">
        <p><xsl:value-of select="."/><xsl:if test="not(string(.))"><xsl:text> </xsl:text></xsl:if></p>
      </xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="Rows">
    <table class="data">
      <xsl:if test="Row[@Type='Header']">
        <thead>
          <xsl:apply-templates select="Row[@Type='Header']"/>
        </thead>
      </xsl:if>
      <tbody>
        <xsl:apply-templates select="Row[@Type!='Header']"/>
        <!-- A grand-total row that stands in the group itself closes the
             group's last table, under its rate and cost columns. -->
        <xsl:if test="parent::Table/parent::TableGroup and not(../following-sibling::Table)">
          <xsl:apply-templates select="../../Row"/>
        </xsl:if>
      </tbody>
    </table>
  </xsl:template>

  <xsl:template match="Row[@Type='Header']">
    <tr>
      <xsl:for-each select="Column">
        <th scope="col"><xsl:value-of select="."/></th>
      </xsl:for-each>
    </tr>
  </xsl:template>

  <xsl:template match="Row">
    <tr class="{translate(@Type, 'BFH', 'bfh')}{substring(' total', 1, 6 * (@Type = 'Footer'))}">
      <xsl:for-each select="Column">
        <xsl:call-template name="cell"/>
      </xsl:for-each>
    </tr>
  </xsl:template>

  <!-- One cell: labels left, numbers right, flagged values highlighted. -->
  <xsl:template name="cell">
    <xsl:variable name="text" select="string(.)"/>
    <xsl:variable name="mark" select="substring($text, string-length($text) - 2)"/>
    <xsl:variable name="flagged" select="string-length($text) &gt; 3 and ($mark = '***' or $mark = '###')"/>
    <xsl:variable name="label"
                  select="position() = 1 and string(number($text)) = 'NaN' and $text != '-'
                          or starts-with($text, 'Total') or starts-with($text, 'Grand Total')"/>
    <td>
      <xsl:attribute name="class">
        <xsl:choose>
          <xsl:when test="$flagged">flag</xsl:when>
          <xsl:when test="$text = ''">empty</xsl:when>
          <xsl:when test="$label">label</xsl:when>
          <xsl:otherwise>num</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="$flagged">
        <xsl:attribute name="title">
          <xsl:text>Exceeds the design limit (see the legend: </xsl:text>
          <xsl:value-of select="$mark"/>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$text"/>
    </td>
  </xsl:template>

  <!-- ========================================================== output -->
  <xsl:template match="Output">
    <section class="output" id="output">
      <h2>Output: predicted accidents</h2>
      <xsl:if test="not(Report/Tables/TableGroup)">
        <p class="empty-group">The roundabout has no legs, so no accidents are predicted.</p>
      </xsl:if>
      <xsl:for-each select="Report/Tables/TableGroup">
        <section class="group" id="group-{position()}">
          <h3><xsl:value-of select="@Name"/></h3>
          <xsl:apply-templates select="TableGroupHeader"/>
          <xsl:apply-templates select="Table"/>
          <xsl:if test="Row and not(Table)">
            <!-- No table above: the label and the two totals, captioned. -->
            <table class="data grand">
              <thead>
                <tr>
                  <th scope="col"></th>
                  <th scope="col">Accident Rate (acc/yr)</th>
                  <th scope="col">Accident Cost ($/yr)</th>
                </tr>
              </thead>
              <tbody>
                <xsl:for-each select="Row">
                  <tr class="footer total">
                    <xsl:for-each select="Column[position() &gt; last() - 3]">
                      <xsl:call-template name="cell"/>
                    </xsl:for-each>
                  </tr>
                </xsl:for-each>
              </tbody>
            </table>
          </xsl:if>
          <xsl:apply-templates select="TableGroupFooter"/>
        </section>
      </xsl:for-each>
    </section>
  </xsl:template>

  <xsl:template match="TableGroupHeader">
    <div class="legend">
      <xsl:call-template name="lines">
        <xsl:with-param name="text" select="translate(., '&#13;', '')"/>
      </xsl:call-template>
    </div>
  </xsl:template>

  <xsl:template match="TableGroupFooter">
    <div class="group-footer">
      <xsl:for-each select="Note">
        <p><xsl:value-of select="."/></p>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- The lines of a legend text, one paragraph each. -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:variable name="line">
      <xsl:choose>
        <xsl:when test="contains($text, '&#10;')"><xsl:value-of select="substring-before($text, '&#10;')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <p>
      <xsl:attribute name="class">
        <xsl:choose>
          <xsl:when test="starts-with($line, '***') or starts-with($line, '###')">flag-line</xsl:when>
          <xsl:when test="normalize-space($line) = ''">blank</xsl:when>
          <xsl:otherwise>text</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:value-of select="$line"/>
    </p>
    <xsl:if test="contains($text, '&#10;')">
      <xsl:call-template name="lines">
        <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A unit as words: the document's one-word names split where needed. -->
  <xsl:template name="unit-words">
    <xsl:param name="unit"/>
    <xsl:choose>
      <xsl:when test="$unit = 'cubicmetre'">cubic metre</xsl:when>
      <xsl:when test="$unit = 'decimaldegrees'">decimal degrees</xsl:when>
      <xsl:otherwise><xsl:value-of select="$unit"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The last component of a path, whichever separator it uses. -->
  <xsl:template name="file-leaf">
    <xsl:param name="path"/>
    <xsl:choose>
      <xsl:when test="contains($path, '/')">
        <xsl:call-template name="file-leaf">
          <xsl:with-param name="path" select="substring-after($path, '/')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="contains($path, '\')">
        <xsl:call-template name="file-leaf">
          <xsl:with-param name="path" select="substring-after($path, '\')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$path"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
