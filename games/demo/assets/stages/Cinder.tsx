<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Cinder" tilewidth="16" tileheight="16" tilecount="316" columns="16">
 <image source="Cinder-tiles.png" width="256" height="320"/>
 <tile id="197">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="198">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="199">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="200">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="201">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="202">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="203">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="204">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="205">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="206">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="207">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="208">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="209">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="210">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="211">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="212">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="213">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="214">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="215">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="216">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="217">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="218">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="219">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="220">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="221">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="222">
  <properties>
   <property name="angleBottom" type="int" value="102"/>
   <property name="angleLeft" type="int" value="102"/>
   <property name="angleRight" type="int" value="102"/>
   <property name="angleTop" type="int" value="102"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="223">
  <properties>
   <property name="angleBottom" type="int" value="112"/>
   <property name="angleLeft" type="int" value="112"/>
   <property name="angleRight" type="int" value="112"/>
   <property name="angleTop" type="int" value="112"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="224">
  <properties>
   <property name="angleBottom" type="int" value="120"/>
   <property name="angleLeft" type="int" value="120"/>
   <property name="angleRight" type="int" value="120"/>
   <property name="angleTop" type="int" value="120"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="225">
  <properties>
   <property name="angleBottom" type="int" value="136"/>
   <property name="angleLeft" type="int" value="136"/>
   <property name="angleRight" type="int" value="136"/>
   <property name="angleTop" type="int" value="136"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="226">
  <properties>
   <property name="angleBottom" type="int" value="144"/>
   <property name="angleLeft" type="int" value="144"/>
   <property name="angleRight" type="int" value="144"/>
   <property name="angleTop" type="int" value="144"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="227">
  <properties>
   <property name="angleBottom" type="int" value="154"/>
   <property name="angleLeft" type="int" value="154"/>
   <property name="angleRight" type="int" value="154"/>
   <property name="angleTop" type="int" value="154"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="228">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="229">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="230">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="231">
  <properties>
   <property name="angleBottom" type="int" value="90"/>
   <property name="angleLeft" type="int" value="90"/>
   <property name="angleRight" type="int" value="90"/>
   <property name="angleTop" type="int" value="90"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="232">
  <properties>
   <property name="angleBottom" type="int" value="96"/>
   <property name="angleLeft" type="int" value="96"/>
   <property name="angleRight" type="int" value="96"/>
   <property name="angleTop" type="int" value="96"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="233">
  <properties>
   <property name="angleBottom" type="int" value="160"/>
   <property name="angleLeft" type="int" value="160"/>
   <property name="angleRight" type="int" value="160"/>
   <property name="angleTop" type="int" value="160"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="234">
  <properties>
   <property name="angleBottom" type="int" value="166"/>
   <property name="angleLeft" type="int" value="166"/>
   <property name="angleRight" type="int" value="166"/>
   <property name="angleTop" type="int" value="166"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="235">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="236">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="237">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="238">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="239">
  <properties>
   <property name="angleBottom" type="int" value="80"/>
   <property name="angleLeft" type="int" value="80"/>
   <property name="angleRight" type="int" value="80"/>
   <property name="angleTop" type="int" value="80"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="240">
  <properties>
   <property name="angleBottom" type="int" value="176"/>
   <property name="angleLeft" type="int" value="176"/>
   <property name="angleRight" type="int" value="176"/>
   <property name="angleTop" type="int" value="176"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="241">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="242">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="246">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="247">
  <properties>
   <property name="angleBottom" type="int" value="67"/>
   <property name="angleLeft" type="int" value="67"/>
   <property name="angleRight" type="int" value="67"/>
   <property name="angleTop" type="int" value="67"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="248">
  <properties>
   <property name="angleBottom" type="int" value="72"/>
   <property name="angleLeft" type="int" value="72"/>
   <property name="angleRight" type="int" value="72"/>
   <property name="angleTop" type="int" value="72"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="249">
  <properties>
   <property name="angleBottom" type="int" value="184"/>
   <property name="angleLeft" type="int" value="184"/>
   <property name="angleRight" type="int" value="184"/>
   <property name="angleTop" type="int" value="184"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="250">
  <properties>
   <property name="angleBottom" type="int" value="189"/>
   <property name="angleLeft" type="int" value="189"/>
   <property name="angleRight" type="int" value="189"/>
   <property name="angleTop" type="int" value="189"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="251">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="261">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="262">
  <properties>
   <property name="angleBottom" type="int" value="61"/>
   <property name="angleLeft" type="int" value="61"/>
   <property name="angleRight" type="int" value="61"/>
   <property name="angleTop" type="int" value="61"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="263">
  <properties>
   <property name="angleBottom" type="int" value="56"/>
   <property name="angleLeft" type="int" value="56"/>
   <property name="angleRight" type="int" value="56"/>
   <property name="angleTop" type="int" value="56"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="264">
  <properties>
   <property name="angleBottom" type="int" value="200"/>
   <property name="angleLeft" type="int" value="200"/>
   <property name="angleRight" type="int" value="200"/>
   <property name="angleTop" type="int" value="200"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="265">
  <properties>
   <property name="angleBottom" type="int" value="195"/>
   <property name="angleLeft" type="int" value="195"/>
   <property name="angleRight" type="int" value="195"/>
   <property name="angleTop" type="int" value="195"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="266">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="273">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="274">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="275">
  <properties>
   <property name="angleBottom" type="int" value="48"/>
   <property name="angleLeft" type="int" value="48"/>
   <property name="angleRight" type="int" value="48"/>
   <property name="angleTop" type="int" value="48"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="276">
  <properties>
   <property name="angleBottom" type="int" value="208"/>
   <property name="angleLeft" type="int" value="208"/>
   <property name="angleRight" type="int" value="208"/>
   <property name="angleTop" type="int" value="208"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="277">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="278">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="279">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="280">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="281">
  <properties>
   <property name="angleBottom" type="int" value="38"/>
   <property name="angleLeft" type="int" value="38"/>
   <property name="angleRight" type="int" value="38"/>
   <property name="angleTop" type="int" value="38"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="282">
  <properties>
   <property name="angleBottom" type="int" value="32"/>
   <property name="angleLeft" type="int" value="32"/>
   <property name="angleRight" type="int" value="32"/>
   <property name="angleTop" type="int" value="32"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="283">
  <properties>
   <property name="angleBottom" type="int" value="224"/>
   <property name="angleLeft" type="int" value="224"/>
   <property name="angleRight" type="int" value="224"/>
   <property name="angleTop" type="int" value="224"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="284">
  <properties>
   <property name="angleBottom" type="int" value="218"/>
   <property name="angleLeft" type="int" value="218"/>
   <property name="angleRight" type="int" value="218"/>
   <property name="angleTop" type="int" value="218"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="285">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="286">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="289">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="290">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="291">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="292">
  <properties>
   <property name="angleBottom" type="int" value="26"/>
   <property name="angleLeft" type="int" value="26"/>
   <property name="angleRight" type="int" value="26"/>
   <property name="angleTop" type="int" value="26"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="293">
  <properties>
   <property name="angleBottom" type="int" value="16"/>
   <property name="angleLeft" type="int" value="16"/>
   <property name="angleRight" type="int" value="16"/>
   <property name="angleTop" type="int" value="16"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="294">
  <properties>
   <property name="angleBottom" type="int" value="8"/>
   <property name="angleLeft" type="int" value="8"/>
   <property name="angleRight" type="int" value="8"/>
   <property name="angleTop" type="int" value="8"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="295">
  <properties>
   <property name="angleBottom" type="int" value="248"/>
   <property name="angleLeft" type="int" value="248"/>
   <property name="angleRight" type="int" value="248"/>
   <property name="angleTop" type="int" value="248"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="296">
  <properties>
   <property name="angleBottom" type="int" value="240"/>
   <property name="angleLeft" type="int" value="240"/>
   <property name="angleRight" type="int" value="240"/>
   <property name="angleTop" type="int" value="240"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="297">
  <properties>
   <property name="angleBottom" type="int" value="230"/>
   <property name="angleLeft" type="int" value="230"/>
   <property name="angleRight" type="int" value="230"/>
   <property name="angleTop" type="int" value="230"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="298">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="299">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="300">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="301">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="302">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="303">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="304">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="305">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="306">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="307">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
</tileset>
