<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Fern" tilewidth="16" tileheight="16" tilecount="457" columns="16">
 <image source="Fern-tiles.png" width="256" height="464"/>
 <tile id="221">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="245">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
  </properties>
 </tile>
 <tile id="246">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
  </properties>
 </tile>
 <tile id="253">
  <properties>
   <property name="angleBottom" type="int" value="105"/>
   <property name="angleLeft" type="int" value="105"/>
   <property name="angleRight" type="int" value="105"/>
   <property name="angleTop" type="int" value="105"/>
  </properties>
 </tile>
 <tile id="254">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
  </properties>
 </tile>
 <tile id="255">
  <properties>
   <property name="angleBottom" type="int" value="121"/>
   <property name="angleLeft" type="int" value="121"/>
   <property name="angleRight" type="int" value="121"/>
   <property name="angleTop" type="int" value="121"/>
  </properties>
 </tile>
 <tile id="256">
  <properties>
   <property name="angleBottom" type="int" value="135"/>
   <property name="angleLeft" type="int" value="135"/>
   <property name="angleRight" type="int" value="135"/>
   <property name="angleTop" type="int" value="135"/>
  </properties>
 </tile>
 <tile id="257">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
  </properties>
 </tile>
 <tile id="258">
  <properties>
   <property name="angleBottom" type="int" value="151"/>
   <property name="angleLeft" type="int" value="151"/>
   <property name="angleRight" type="int" value="151"/>
   <property name="angleTop" type="int" value="151"/>
  </properties>
 </tile>
 <tile id="263">
  <properties>
   <property name="angleBottom" type="int" value="93"/>
   <property name="angleLeft" type="int" value="93"/>
   <property name="angleRight" type="int" value="93"/>
   <property name="angleTop" type="int" value="93"/>
  </properties>
 </tile>
 <tile id="264">
  <properties>
   <property name="angleBottom" type="int" value="99"/>
   <property name="angleLeft" type="int" value="99"/>
   <property name="angleRight" type="int" value="99"/>
   <property name="angleTop" type="int" value="99"/>
  </properties>
 </tile>
 <tile id="265">
  <properties>
   <property name="angleBottom" type="int" value="157"/>
   <property name="angleLeft" type="int" value="157"/>
   <property name="angleRight" type="int" value="157"/>
   <property name="angleTop" type="int" value="157"/>
  </properties>
 </tile>
 <tile id="266">
  <properties>
   <property name="angleBottom" type="int" value="163"/>
   <property name="angleLeft" type="int" value="163"/>
   <property name="angleRight" type="int" value="163"/>
   <property name="angleTop" type="int" value="163"/>
  </properties>
 </tile>
 <tile id="271">
  <properties>
   <property name="angleBottom" type="int" value="81"/>
   <property name="angleLeft" type="int" value="81"/>
   <property name="angleRight" type="int" value="81"/>
   <property name="angleTop" type="int" value="81"/>
  </properties>
 </tile>
 <tile id="272">
  <properties>
   <property name="angleBottom" type="int" value="86"/>
   <property name="angleLeft" type="int" value="86"/>
   <property name="angleRight" type="int" value="86"/>
   <property name="angleTop" type="int" value="86"/>
  </properties>
 </tile>
 <tile id="273">
  <properties>
   <property name="angleBottom" type="int" value="170"/>
   <property name="angleLeft" type="int" value="170"/>
   <property name="angleRight" type="int" value="170"/>
   <property name="angleTop" type="int" value="170"/>
  </properties>
 </tile>
 <tile id="274">
  <properties>
   <property name="angleBottom" type="int" value="175"/>
   <property name="angleLeft" type="int" value="175"/>
   <property name="angleRight" type="int" value="175"/>
   <property name="angleTop" type="int" value="175"/>
  </properties>
 </tile>
 <tile id="281">
  <properties>
   <property name="angleBottom" type="int" value="73"/>
   <property name="angleLeft" type="int" value="73"/>
   <property name="angleRight" type="int" value="73"/>
   <property name="angleTop" type="int" value="73"/>
  </properties>
 </tile>
 <tile id="282">
  <properties>
   <property name="angleBottom" type="int" value="183"/>
   <property name="angleLeft" type="int" value="183"/>
   <property name="angleRight" type="int" value="183"/>
   <property name="angleTop" type="int" value="183"/>
  </properties>
 </tile>
 <tile id="289">
  <properties>
   <property name="angleBottom" type="int" value="64"/>
   <property name="angleLeft" type="int" value="64"/>
   <property name="angleRight" type="int" value="64"/>
   <property name="angleTop" type="int" value="64"/>
  </properties>
 </tile>
 <tile id="290">
  <properties>
   <property name="angleBottom" type="int" value="192"/>
   <property name="angleLeft" type="int" value="192"/>
   <property name="angleRight" type="int" value="192"/>
   <property name="angleTop" type="int" value="192"/>
  </properties>
 </tile>
 <tile id="300">
  <properties>
   <property name="angleBottom" type="int" value="55"/>
   <property name="angleLeft" type="int" value="55"/>
   <property name="angleRight" type="int" value="55"/>
   <property name="angleTop" type="int" value="55"/>
  </properties>
 </tile>
 <tile id="301">
  <properties>
   <property name="angleBottom" type="int" value="201"/>
   <property name="angleLeft" type="int" value="201"/>
   <property name="angleRight" type="int" value="201"/>
   <property name="angleTop" type="int" value="201"/>
  </properties>
 </tile>
 <tile id="310">
  <properties>
   <property name="angleBottom" type="int" value="47"/>
   <property name="angleLeft" type="int" value="47"/>
   <property name="angleRight" type="int" value="47"/>
   <property name="angleTop" type="int" value="47"/>
  </properties>
 </tile>
 <tile id="311">
  <properties>
   <property name="angleBottom" type="int" value="42"/>
   <property name="angleLeft" type="int" value="42"/>
   <property name="angleRight" type="int" value="42"/>
   <property name="angleTop" type="int" value="42"/>
  </properties>
 </tile>
 <tile id="312">
  <properties>
   <property name="angleBottom" type="int" value="214"/>
   <property name="angleLeft" type="int" value="214"/>
   <property name="angleRight" type="int" value="214"/>
   <property name="angleTop" type="int" value="214"/>
  </properties>
 </tile>
 <tile id="313">
  <properties>
   <property name="angleBottom" type="int" value="209"/>
   <property name="angleLeft" type="int" value="209"/>
   <property name="angleRight" type="int" value="209"/>
   <property name="angleTop" type="int" value="209"/>
  </properties>
 </tile>
 <tile id="318">
  <properties>
   <property name="angleBottom" type="int" value="35"/>
   <property name="angleLeft" type="int" value="35"/>
   <property name="angleRight" type="int" value="35"/>
   <property name="angleTop" type="int" value="35"/>
  </properties>
 </tile>
 <tile id="319">
  <properties>
   <property name="angleBottom" type="int" value="29"/>
   <property name="angleLeft" type="int" value="29"/>
   <property name="angleRight" type="int" value="29"/>
   <property name="angleTop" type="int" value="29"/>
  </properties>
 </tile>
 <tile id="320">
  <properties>
   <property name="angleBottom" type="int" value="227"/>
   <property name="angleLeft" type="int" value="227"/>
   <property name="angleRight" type="int" value="227"/>
   <property name="angleTop" type="int" value="227"/>
  </properties>
 </tile>
 <tile id="321">
  <properties>
   <property name="angleBottom" type="int" value="221"/>
   <property name="angleLeft" type="int" value="221"/>
   <property name="angleRight" type="int" value="221"/>
   <property name="angleTop" type="int" value="221"/>
  </properties>
 </tile>
 <tile id="328">
  <properties>
   <property name="angleBottom" type="int" value="23"/>
   <property name="angleLeft" type="int" value="23"/>
   <property name="angleRight" type="int" value="23"/>
   <property name="angleTop" type="int" value="23"/>
  </properties>
 </tile>
 <tile id="329">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
  </properties>
 </tile>
 <tile id="330">
  <properties>
   <property name="angleBottom" type="int" value="7"/>
   <property name="angleLeft" type="int" value="7"/>
   <property name="angleRight" type="int" value="7"/>
   <property name="angleTop" type="int" value="7"/>
  </properties>
 </tile>
 <tile id="331">
  <properties>
   <property name="angleBottom" type="int" value="249"/>
   <property name="angleLeft" type="int" value="249"/>
   <property name="angleRight" type="int" value="249"/>
   <property name="angleTop" type="int" value="249"/>
  </properties>
 </tile>
 <tile id="332">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
  </properties>
 </tile>
 <tile id="333">
  <properties>
   <property name="angleBottom" type="int" value="233"/>
   <property name="angleLeft" type="int" value="233"/>
   <property name="angleRight" type="int" value="233"/>
   <property name="angleTop" type="int" value="233"/>
  </properties>
 </tile>
 <tile id="340">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="341">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
  </properties>
 </tile>
 <tile id="382">
  <properties>
   <property name="angleBottom" type="int" value="109"/>
   <property name="angleLeft" type="int" value="109"/>
   <property name="angleRight" type="int" value="109"/>
   <property name="angleTop" type="int" value="109"/>
  </properties>
 </tile>
 <tile id="383">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
  </properties>
 </tile>
 <tile id="384">
  <properties>
   <property name="angleBottom" type="int" value="123"/>
   <property name="angleLeft" type="int" value="123"/>
   <property name="angleRight" type="int" value="123"/>
   <property name="angleTop" type="int" value="123"/>
  </properties>
 </tile>
 <tile id="385">
  <properties>
   <property name="angleBottom" type="int" value="133"/>
   <property name="angleLeft" type="int" value="133"/>
   <property name="angleRight" type="int" value="133"/>
   <property name="angleTop" type="int" value="133"/>
  </properties>
 </tile>
 <tile id="386">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
  </properties>
 </tile>
 <tile id="387">
  <properties>
   <property name="angleBottom" type="int" value="147"/>
   <property name="angleLeft" type="int" value="147"/>
   <property name="angleRight" type="int" value="147"/>
   <property name="angleTop" type="int" value="147"/>
  </properties>
 </tile>
 <tile id="394">
  <properties>
   <property name="angleBottom" type="int" value="96"/>
   <property name="angleLeft" type="int" value="96"/>
   <property name="angleRight" type="int" value="96"/>
   <property name="angleTop" type="int" value="96"/>
  </properties>
 </tile>
 <tile id="395">
  <properties>
   <property name="angleBottom" type="int" value="103"/>
   <property name="angleLeft" type="int" value="103"/>
   <property name="angleRight" type="int" value="103"/>
   <property name="angleTop" type="int" value="103"/>
  </properties>
 </tile>
 <tile id="396">
  <properties>
   <property name="angleBottom" type="int" value="153"/>
   <property name="angleLeft" type="int" value="153"/>
   <property name="angleRight" type="int" value="153"/>
   <property name="angleTop" type="int" value="153"/>
  </properties>
 </tile>
 <tile id="397">
  <properties>
   <property name="angleBottom" type="int" value="160"/>
   <property name="angleLeft" type="int" value="160"/>
   <property name="angleRight" type="int" value="160"/>
   <property name="angleTop" type="int" value="160"/>
  </properties>
 </tile>
 <tile id="403">
  <properties>
   <property name="angleBottom" type="int" value="83"/>
   <property name="angleLeft" type="int" value="83"/>
   <property name="angleRight" type="int" value="83"/>
   <property name="angleTop" type="int" value="83"/>
  </properties>
 </tile>
 <tile id="404">
  <properties>
   <property name="angleBottom" type="int" value="89"/>
   <property name="angleLeft" type="int" value="89"/>
   <property name="angleRight" type="int" value="89"/>
   <property name="angleTop" type="int" value="89"/>
  </properties>
 </tile>
 <tile id="405">
  <properties>
   <property name="angleBottom" type="int" value="167"/>
   <property name="angleLeft" type="int" value="167"/>
   <property name="angleRight" type="int" value="167"/>
   <property name="angleTop" type="int" value="167"/>
  </properties>
 </tile>
 <tile id="406">
  <properties>
   <property name="angleBottom" type="int" value="173"/>
   <property name="angleLeft" type="int" value="173"/>
   <property name="angleRight" type="int" value="173"/>
   <property name="angleTop" type="int" value="173"/>
  </properties>
 </tile>
 <tile id="411">
  <properties>
   <property name="angleBottom" type="int" value="78"/>
   <property name="angleLeft" type="int" value="78"/>
   <property name="angleRight" type="int" value="78"/>
   <property name="angleTop" type="int" value="78"/>
  </properties>
 </tile>
 <tile id="412">
  <properties>
   <property name="angleBottom" type="int" value="178"/>
   <property name="angleLeft" type="int" value="178"/>
   <property name="angleRight" type="int" value="178"/>
   <property name="angleTop" type="int" value="178"/>
  </properties>
 </tile>
 <tile id="419">
  <properties>
   <property name="angleBottom" type="int" value="69"/>
   <property name="angleLeft" type="int" value="69"/>
   <property name="angleRight" type="int" value="69"/>
   <property name="angleTop" type="int" value="69"/>
  </properties>
 </tile>
 <tile id="420">
  <properties>
   <property name="angleBottom" type="int" value="187"/>
   <property name="angleLeft" type="int" value="187"/>
   <property name="angleRight" type="int" value="187"/>
   <property name="angleTop" type="int" value="187"/>
  </properties>
 </tile>
 <tile id="423">
  <properties>
   <property name="angleBottom" type="int" value="59"/>
   <property name="angleLeft" type="int" value="59"/>
   <property name="angleRight" type="int" value="59"/>
   <property name="angleTop" type="int" value="59"/>
  </properties>
 </tile>
 <tile id="424">
  <properties>
   <property name="angleBottom" type="int" value="197"/>
   <property name="angleLeft" type="int" value="197"/>
   <property name="angleRight" type="int" value="197"/>
   <property name="angleTop" type="int" value="197"/>
  </properties>
 </tile>
 <tile id="427">
  <properties>
   <property name="angleBottom" type="int" value="50"/>
   <property name="angleLeft" type="int" value="50"/>
   <property name="angleRight" type="int" value="50"/>
   <property name="angleTop" type="int" value="50"/>
  </properties>
 </tile>
 <tile id="428">
  <properties>
   <property name="angleBottom" type="int" value="206"/>
   <property name="angleLeft" type="int" value="206"/>
   <property name="angleRight" type="int" value="206"/>
   <property name="angleTop" type="int" value="206"/>
  </properties>
 </tile>
 <tile id="431">
  <properties>
   <property name="angleBottom" type="int" value="45"/>
   <property name="angleLeft" type="int" value="45"/>
   <property name="angleRight" type="int" value="45"/>
   <property name="angleTop" type="int" value="45"/>
  </properties>
 </tile>
 <tile id="432">
  <properties>
   <property name="angleBottom" type="int" value="39"/>
   <property name="angleLeft" type="int" value="39"/>
   <property name="angleRight" type="int" value="39"/>
   <property name="angleTop" type="int" value="39"/>
  </properties>
 </tile>
 <tile id="433">
  <properties>
   <property name="angleBottom" type="int" value="217"/>
   <property name="angleLeft" type="int" value="217"/>
   <property name="angleRight" type="int" value="217"/>
   <property name="angleTop" type="int" value="217"/>
  </properties>
 </tile>
 <tile id="434">
  <properties>
   <property name="angleBottom" type="int" value="211"/>
   <property name="angleLeft" type="int" value="211"/>
   <property name="angleRight" type="int" value="211"/>
   <property name="angleTop" type="int" value="211"/>
  </properties>
 </tile>
 <tile id="438">
  <properties>
   <property name="angleBottom" type="int" value="32"/>
   <property name="angleLeft" type="int" value="32"/>
   <property name="angleRight" type="int" value="32"/>
   <property name="angleTop" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="439">
  <properties>
   <property name="angleBottom" type="int" value="25"/>
   <property name="angleLeft" type="int" value="25"/>
   <property name="angleRight" type="int" value="25"/>
   <property name="angleTop" type="int" value="25"/>
  </properties>
 </tile>
 <tile id="440">
  <properties>
   <property name="angleBottom" type="int" value="231"/>
   <property name="angleLeft" type="int" value="231"/>
   <property name="angleRight" type="int" value="231"/>
   <property name="angleTop" type="int" value="231"/>
  </properties>
 </tile>
 <tile id="441">
  <properties>
   <property name="angleBottom" type="int" value="224"/>
   <property name="angleLeft" type="int" value="224"/>
   <property name="angleRight" type="int" value="224"/>
   <property name="angleTop" type="int" value="224"/>
  </properties>
 </tile>
 <tile id="446">
  <properties>
   <property name="angleBottom" type="int" value="19"/>
   <property name="angleLeft" type="int" value="19"/>
   <property name="angleRight" type="int" value="19"/>
   <property name="angleTop" type="int" value="19"/>
  </properties>
 </tile>
 <tile id="447">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
  </properties>
 </tile>
 <tile id="448">
  <properties>
   <property name="angleBottom" type="int" value="5"/>
   <property name="angleLeft" type="int" value="5"/>
   <property name="angleRight" type="int" value="5"/>
   <property name="angleTop" type="int" value="5"/>
  </properties>
 </tile>
 <tile id="449">
  <properties>
   <property name="angleBottom" type="int" value="251"/>
   <property name="angleLeft" type="int" value="251"/>
   <property name="angleRight" type="int" value="251"/>
   <property name="angleTop" type="int" value="251"/>
  </properties>
 </tile>
 <tile id="450">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
  </properties>
 </tile>
 <tile id="451">
  <properties>
   <property name="angleBottom" type="int" value="237"/>
   <property name="angleLeft" type="int" value="237"/>
   <property name="angleRight" type="int" value="237"/>
   <property name="angleTop" type="int" value="237"/>
  </properties>
 </tile>
</tileset>
