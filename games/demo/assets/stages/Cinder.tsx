<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Cinder" tilewidth="16" tileheight="16" tilecount="404" columns="16">
 <image source="Cinder-tiles.png" width="256" height="416"/>
 <tile id="261">
  <properties>
   <property name="solid" value="top"/>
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
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="282">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="283">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="284">
  <properties>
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
 <tile id="287">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="288">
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
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="304">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="305">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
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
 <tile id="308">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="309">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="314">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="315">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="316">
  <properties>
   <property name="angleBottom" type="int" value="105"/>
   <property name="angleLeft" type="int" value="105"/>
   <property name="angleRight" type="int" value="105"/>
   <property name="angleTop" type="int" value="105"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="317">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="318">
  <properties>
   <property name="angleBottom" type="int" value="121"/>
   <property name="angleLeft" type="int" value="121"/>
   <property name="angleRight" type="int" value="121"/>
   <property name="angleTop" type="int" value="121"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="319">
  <properties>
   <property name="angleBottom" type="int" value="135"/>
   <property name="angleLeft" type="int" value="135"/>
   <property name="angleRight" type="int" value="135"/>
   <property name="angleTop" type="int" value="135"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="320">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="321">
  <properties>
   <property name="angleBottom" type="int" value="151"/>
   <property name="angleLeft" type="int" value="151"/>
   <property name="angleRight" type="int" value="151"/>
   <property name="angleTop" type="int" value="151"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="322">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="323">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="326">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="327">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="328">
  <properties>
   <property name="angleBottom" type="int" value="93"/>
   <property name="angleLeft" type="int" value="93"/>
   <property name="angleRight" type="int" value="93"/>
   <property name="angleTop" type="int" value="93"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="329">
  <properties>
   <property name="angleBottom" type="int" value="99"/>
   <property name="angleLeft" type="int" value="99"/>
   <property name="angleRight" type="int" value="99"/>
   <property name="angleTop" type="int" value="99"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="330">
  <properties>
   <property name="angleBottom" type="int" value="157"/>
   <property name="angleLeft" type="int" value="157"/>
   <property name="angleRight" type="int" value="157"/>
   <property name="angleTop" type="int" value="157"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="331">
  <properties>
   <property name="angleBottom" type="int" value="163"/>
   <property name="angleLeft" type="int" value="163"/>
   <property name="angleRight" type="int" value="163"/>
   <property name="angleTop" type="int" value="163"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="332">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="333">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="335">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="336">
  <properties>
   <property name="angleBottom" type="int" value="81"/>
   <property name="angleLeft" type="int" value="81"/>
   <property name="angleRight" type="int" value="81"/>
   <property name="angleTop" type="int" value="81"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="337">
  <properties>
   <property name="angleBottom" type="int" value="86"/>
   <property name="angleLeft" type="int" value="86"/>
   <property name="angleRight" type="int" value="86"/>
   <property name="angleTop" type="int" value="86"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="338">
  <properties>
   <property name="angleBottom" type="int" value="170"/>
   <property name="angleLeft" type="int" value="170"/>
   <property name="angleRight" type="int" value="170"/>
   <property name="angleTop" type="int" value="170"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="339">
  <properties>
   <property name="angleBottom" type="int" value="175"/>
   <property name="angleLeft" type="int" value="175"/>
   <property name="angleRight" type="int" value="175"/>
   <property name="angleTop" type="int" value="175"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="340">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="341">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="342">
  <properties>
   <property name="angleBottom" type="int" value="73"/>
   <property name="angleLeft" type="int" value="73"/>
   <property name="angleRight" type="int" value="73"/>
   <property name="angleTop" type="int" value="73"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="343">
  <properties>
   <property name="angleBottom" type="int" value="183"/>
   <property name="angleLeft" type="int" value="183"/>
   <property name="angleRight" type="int" value="183"/>
   <property name="angleTop" type="int" value="183"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="344">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="345">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="346">
  <properties>
   <property name="angleBottom" type="int" value="64"/>
   <property name="angleLeft" type="int" value="64"/>
   <property name="angleRight" type="int" value="64"/>
   <property name="angleTop" type="int" value="64"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="347">
  <properties>
   <property name="angleBottom" type="int" value="192"/>
   <property name="angleLeft" type="int" value="192"/>
   <property name="angleRight" type="int" value="192"/>
   <property name="angleTop" type="int" value="192"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="348">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="349">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="350">
  <properties>
   <property name="angleBottom" type="int" value="55"/>
   <property name="angleLeft" type="int" value="55"/>
   <property name="angleRight" type="int" value="55"/>
   <property name="angleTop" type="int" value="55"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="351">
  <properties>
   <property name="angleBottom" type="int" value="201"/>
   <property name="angleLeft" type="int" value="201"/>
   <property name="angleRight" type="int" value="201"/>
   <property name="angleTop" type="int" value="201"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="352">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="353">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="354">
  <properties>
   <property name="angleBottom" type="int" value="47"/>
   <property name="angleLeft" type="int" value="47"/>
   <property name="angleRight" type="int" value="47"/>
   <property name="angleTop" type="int" value="47"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="355">
  <properties>
   <property name="angleBottom" type="int" value="42"/>
   <property name="angleLeft" type="int" value="42"/>
   <property name="angleRight" type="int" value="42"/>
   <property name="angleTop" type="int" value="42"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="356">
  <properties>
   <property name="angleBottom" type="int" value="214"/>
   <property name="angleLeft" type="int" value="214"/>
   <property name="angleRight" type="int" value="214"/>
   <property name="angleTop" type="int" value="214"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="357">
  <properties>
   <property name="angleBottom" type="int" value="209"/>
   <property name="angleLeft" type="int" value="209"/>
   <property name="angleRight" type="int" value="209"/>
   <property name="angleTop" type="int" value="209"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="358">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="359">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="360">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="361">
  <properties>
   <property name="angleBottom" type="int" value="35"/>
   <property name="angleLeft" type="int" value="35"/>
   <property name="angleRight" type="int" value="35"/>
   <property name="angleTop" type="int" value="35"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="362">
  <properties>
   <property name="angleBottom" type="int" value="29"/>
   <property name="angleLeft" type="int" value="29"/>
   <property name="angleRight" type="int" value="29"/>
   <property name="angleTop" type="int" value="29"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="363">
  <properties>
   <property name="angleBottom" type="int" value="227"/>
   <property name="angleLeft" type="int" value="227"/>
   <property name="angleRight" type="int" value="227"/>
   <property name="angleTop" type="int" value="227"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="364">
  <properties>
   <property name="angleBottom" type="int" value="221"/>
   <property name="angleLeft" type="int" value="221"/>
   <property name="angleRight" type="int" value="221"/>
   <property name="angleTop" type="int" value="221"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="365">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="366">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="367">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="368">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="369">
  <properties>
   <property name="angleBottom" type="int" value="23"/>
   <property name="angleLeft" type="int" value="23"/>
   <property name="angleRight" type="int" value="23"/>
   <property name="angleTop" type="int" value="23"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="370">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="371">
  <properties>
   <property name="angleBottom" type="int" value="7"/>
   <property name="angleLeft" type="int" value="7"/>
   <property name="angleRight" type="int" value="7"/>
   <property name="angleTop" type="int" value="7"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="372">
  <properties>
   <property name="angleBottom" type="int" value="249"/>
   <property name="angleLeft" type="int" value="249"/>
   <property name="angleRight" type="int" value="249"/>
   <property name="angleTop" type="int" value="249"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="373">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="374">
  <properties>
   <property name="angleBottom" type="int" value="233"/>
   <property name="angleLeft" type="int" value="233"/>
   <property name="angleRight" type="int" value="233"/>
   <property name="angleTop" type="int" value="233"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="375">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="376">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="377">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="378">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="379">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="380">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="381">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="382">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="383">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="384">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="400">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="401">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="402">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="403">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
</tileset>
