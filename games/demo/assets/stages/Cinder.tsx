<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Cinder" tilewidth="16" tileheight="16" tilecount="317" columns="16">
 <image source="Cinder-tiles.png" width="256" height="320"/>
 <tile id="210">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="215">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
  </properties>
 </tile>
 <tile id="216">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
  </properties>
 </tile>
 <tile id="222">
  <properties>
   <property name="angleBottom" type="int" value="102"/>
   <property name="angleLeft" type="int" value="102"/>
   <property name="angleRight" type="int" value="102"/>
   <property name="angleTop" type="int" value="102"/>
  </properties>
 </tile>
 <tile id="223">
  <properties>
   <property name="angleBottom" type="int" value="112"/>
   <property name="angleLeft" type="int" value="112"/>
   <property name="angleRight" type="int" value="112"/>
   <property name="angleTop" type="int" value="112"/>
  </properties>
 </tile>
 <tile id="224">
  <properties>
   <property name="angleBottom" type="int" value="120"/>
   <property name="angleLeft" type="int" value="120"/>
   <property name="angleRight" type="int" value="120"/>
   <property name="angleTop" type="int" value="120"/>
  </properties>
 </tile>
 <tile id="225">
  <properties>
   <property name="angleBottom" type="int" value="136"/>
   <property name="angleLeft" type="int" value="136"/>
   <property name="angleRight" type="int" value="136"/>
   <property name="angleTop" type="int" value="136"/>
  </properties>
 </tile>
 <tile id="226">
  <properties>
   <property name="angleBottom" type="int" value="144"/>
   <property name="angleLeft" type="int" value="144"/>
   <property name="angleRight" type="int" value="144"/>
   <property name="angleTop" type="int" value="144"/>
  </properties>
 </tile>
 <tile id="227">
  <properties>
   <property name="angleBottom" type="int" value="154"/>
   <property name="angleLeft" type="int" value="154"/>
   <property name="angleRight" type="int" value="154"/>
   <property name="angleTop" type="int" value="154"/>
  </properties>
 </tile>
 <tile id="231">
  <properties>
   <property name="angleBottom" type="int" value="90"/>
   <property name="angleLeft" type="int" value="90"/>
   <property name="angleRight" type="int" value="90"/>
   <property name="angleTop" type="int" value="90"/>
  </properties>
 </tile>
 <tile id="232">
  <properties>
   <property name="angleBottom" type="int" value="96"/>
   <property name="angleLeft" type="int" value="96"/>
   <property name="angleRight" type="int" value="96"/>
   <property name="angleTop" type="int" value="96"/>
  </properties>
 </tile>
 <tile id="233">
  <properties>
   <property name="angleBottom" type="int" value="160"/>
   <property name="angleLeft" type="int" value="160"/>
   <property name="angleRight" type="int" value="160"/>
   <property name="angleTop" type="int" value="160"/>
  </properties>
 </tile>
 <tile id="234">
  <properties>
   <property name="angleBottom" type="int" value="166"/>
   <property name="angleLeft" type="int" value="166"/>
   <property name="angleRight" type="int" value="166"/>
   <property name="angleTop" type="int" value="166"/>
  </properties>
 </tile>
 <tile id="239">
  <properties>
   <property name="angleBottom" type="int" value="80"/>
   <property name="angleLeft" type="int" value="80"/>
   <property name="angleRight" type="int" value="80"/>
   <property name="angleTop" type="int" value="80"/>
  </properties>
 </tile>
 <tile id="240">
  <properties>
   <property name="angleBottom" type="int" value="176"/>
   <property name="angleLeft" type="int" value="176"/>
   <property name="angleRight" type="int" value="176"/>
   <property name="angleTop" type="int" value="176"/>
  </properties>
 </tile>
 <tile id="247">
  <properties>
   <property name="angleBottom" type="int" value="67"/>
   <property name="angleLeft" type="int" value="67"/>
   <property name="angleRight" type="int" value="67"/>
   <property name="angleTop" type="int" value="67"/>
  </properties>
 </tile>
 <tile id="248">
  <properties>
   <property name="angleBottom" type="int" value="72"/>
   <property name="angleLeft" type="int" value="72"/>
   <property name="angleRight" type="int" value="72"/>
   <property name="angleTop" type="int" value="72"/>
  </properties>
 </tile>
 <tile id="249">
  <properties>
   <property name="angleBottom" type="int" value="184"/>
   <property name="angleLeft" type="int" value="184"/>
   <property name="angleRight" type="int" value="184"/>
   <property name="angleTop" type="int" value="184"/>
  </properties>
 </tile>
 <tile id="250">
  <properties>
   <property name="angleBottom" type="int" value="189"/>
   <property name="angleLeft" type="int" value="189"/>
   <property name="angleRight" type="int" value="189"/>
   <property name="angleTop" type="int" value="189"/>
  </properties>
 </tile>
 <tile id="261">
  <properties>
   <property name="angleBottom" type="int" value="61"/>
   <property name="angleLeft" type="int" value="61"/>
   <property name="angleRight" type="int" value="61"/>
   <property name="angleTop" type="int" value="61"/>
  </properties>
 </tile>
 <tile id="262">
  <properties>
   <property name="angleBottom" type="int" value="56"/>
   <property name="angleLeft" type="int" value="56"/>
   <property name="angleRight" type="int" value="56"/>
   <property name="angleTop" type="int" value="56"/>
  </properties>
 </tile>
 <tile id="263">
  <properties>
   <property name="angleBottom" type="int" value="200"/>
   <property name="angleLeft" type="int" value="200"/>
   <property name="angleRight" type="int" value="200"/>
   <property name="angleTop" type="int" value="200"/>
  </properties>
 </tile>
 <tile id="264">
  <properties>
   <property name="angleBottom" type="int" value="195"/>
   <property name="angleLeft" type="int" value="195"/>
   <property name="angleRight" type="int" value="195"/>
   <property name="angleTop" type="int" value="195"/>
  </properties>
 </tile>
 <tile id="275">
  <properties>
   <property name="angleBottom" type="int" value="48"/>
   <property name="angleLeft" type="int" value="48"/>
   <property name="angleRight" type="int" value="48"/>
   <property name="angleTop" type="int" value="48"/>
  </properties>
 </tile>
 <tile id="276">
  <properties>
   <property name="angleBottom" type="int" value="208"/>
   <property name="angleLeft" type="int" value="208"/>
   <property name="angleRight" type="int" value="208"/>
   <property name="angleTop" type="int" value="208"/>
  </properties>
 </tile>
 <tile id="282">
  <properties>
   <property name="angleBottom" type="int" value="38"/>
   <property name="angleLeft" type="int" value="38"/>
   <property name="angleRight" type="int" value="38"/>
   <property name="angleTop" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="283">
  <properties>
   <property name="angleBottom" type="int" value="32"/>
   <property name="angleLeft" type="int" value="32"/>
   <property name="angleRight" type="int" value="32"/>
   <property name="angleTop" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="284">
  <properties>
   <property name="angleBottom" type="int" value="224"/>
   <property name="angleLeft" type="int" value="224"/>
   <property name="angleRight" type="int" value="224"/>
   <property name="angleTop" type="int" value="224"/>
  </properties>
 </tile>
 <tile id="285">
  <properties>
   <property name="angleBottom" type="int" value="218"/>
   <property name="angleLeft" type="int" value="218"/>
   <property name="angleRight" type="int" value="218"/>
   <property name="angleTop" type="int" value="218"/>
  </properties>
 </tile>
 <tile id="294">
  <properties>
   <property name="angleBottom" type="int" value="26"/>
   <property name="angleLeft" type="int" value="26"/>
   <property name="angleRight" type="int" value="26"/>
   <property name="angleTop" type="int" value="26"/>
  </properties>
 </tile>
 <tile id="295">
  <properties>
   <property name="angleBottom" type="int" value="16"/>
   <property name="angleLeft" type="int" value="16"/>
   <property name="angleRight" type="int" value="16"/>
   <property name="angleTop" type="int" value="16"/>
  </properties>
 </tile>
 <tile id="296">
  <properties>
   <property name="angleBottom" type="int" value="8"/>
   <property name="angleLeft" type="int" value="8"/>
   <property name="angleRight" type="int" value="8"/>
   <property name="angleTop" type="int" value="8"/>
  </properties>
 </tile>
 <tile id="297">
  <properties>
   <property name="angleBottom" type="int" value="248"/>
   <property name="angleLeft" type="int" value="248"/>
   <property name="angleRight" type="int" value="248"/>
   <property name="angleTop" type="int" value="248"/>
  </properties>
 </tile>
 <tile id="298">
  <properties>
   <property name="angleBottom" type="int" value="240"/>
   <property name="angleLeft" type="int" value="240"/>
   <property name="angleRight" type="int" value="240"/>
   <property name="angleTop" type="int" value="240"/>
  </properties>
 </tile>
 <tile id="299">
  <properties>
   <property name="angleBottom" type="int" value="230"/>
   <property name="angleLeft" type="int" value="230"/>
   <property name="angleRight" type="int" value="230"/>
   <property name="angleTop" type="int" value="230"/>
  </properties>
 </tile>
 <tile id="305">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="306">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
  </properties>
 </tile>
</tileset>
