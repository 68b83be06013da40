<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Fern" tilewidth="16" tileheight="16" tilecount="451" columns="16">
 <image source="Fern-tiles.png" width="256" height="464"/>
 <tile id="221">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="225">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="226">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="227">
  <properties>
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
 <tile id="234">
  <properties>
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
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="240">
  <properties>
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
 <tile id="243">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="244">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="245">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="246">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="247">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="248">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="249">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="250">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="251">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="252">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="253">
  <properties>
   <property name="angleBottom" type="int" value="105"/>
   <property name="angleLeft" type="int" value="105"/>
   <property name="angleRight" type="int" value="105"/>
   <property name="angleTop" type="int" value="105"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="254">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="255">
  <properties>
   <property name="angleBottom" type="int" value="121"/>
   <property name="angleLeft" type="int" value="121"/>
   <property name="angleRight" type="int" value="121"/>
   <property name="angleTop" type="int" value="121"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="256">
  <properties>
   <property name="angleBottom" type="int" value="135"/>
   <property name="angleLeft" type="int" value="135"/>
   <property name="angleRight" type="int" value="135"/>
   <property name="angleTop" type="int" value="135"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="257">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="258">
  <properties>
   <property name="angleBottom" type="int" value="151"/>
   <property name="angleLeft" type="int" value="151"/>
   <property name="angleRight" type="int" value="151"/>
   <property name="angleTop" type="int" value="151"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="259">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="260">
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
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="263">
  <properties>
   <property name="angleBottom" type="int" value="93"/>
   <property name="angleLeft" type="int" value="93"/>
   <property name="angleRight" type="int" value="93"/>
   <property name="angleTop" type="int" value="93"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="264">
  <properties>
   <property name="angleBottom" type="int" value="99"/>
   <property name="angleLeft" type="int" value="99"/>
   <property name="angleRight" type="int" value="99"/>
   <property name="angleTop" type="int" value="99"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="265">
  <properties>
   <property name="angleBottom" type="int" value="157"/>
   <property name="angleLeft" type="int" value="157"/>
   <property name="angleRight" type="int" value="157"/>
   <property name="angleTop" type="int" value="157"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="266">
  <properties>
   <property name="angleBottom" type="int" value="163"/>
   <property name="angleLeft" type="int" value="163"/>
   <property name="angleRight" type="int" value="163"/>
   <property name="angleTop" type="int" value="163"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="267">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="268">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="270">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="271">
  <properties>
   <property name="angleBottom" type="int" value="81"/>
   <property name="angleLeft" type="int" value="81"/>
   <property name="angleRight" type="int" value="81"/>
   <property name="angleTop" type="int" value="81"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="272">
  <properties>
   <property name="angleBottom" type="int" value="86"/>
   <property name="angleLeft" type="int" value="86"/>
   <property name="angleRight" type="int" value="86"/>
   <property name="angleTop" type="int" value="86"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="273">
  <properties>
   <property name="angleBottom" type="int" value="170"/>
   <property name="angleLeft" type="int" value="170"/>
   <property name="angleRight" type="int" value="170"/>
   <property name="angleTop" type="int" value="170"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="274">
  <properties>
   <property name="angleBottom" type="int" value="175"/>
   <property name="angleLeft" type="int" value="175"/>
   <property name="angleRight" type="int" value="175"/>
   <property name="angleTop" type="int" value="175"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="275">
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
   <property name="angleBottom" type="int" value="73"/>
   <property name="angleLeft" type="int" value="73"/>
   <property name="angleRight" type="int" value="73"/>
   <property name="angleTop" type="int" value="73"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="285">
  <properties>
   <property name="angleBottom" type="int" value="183"/>
   <property name="angleLeft" type="int" value="183"/>
   <property name="angleRight" type="int" value="183"/>
   <property name="angleTop" type="int" value="183"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="286">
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
   <property name="angleBottom" type="int" value="64"/>
   <property name="angleLeft" type="int" value="64"/>
   <property name="angleRight" type="int" value="64"/>
   <property name="angleTop" type="int" value="64"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="293">
  <properties>
   <property name="angleBottom" type="int" value="192"/>
   <property name="angleLeft" type="int" value="192"/>
   <property name="angleRight" type="int" value="192"/>
   <property name="angleTop" type="int" value="192"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="294">
  <properties>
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
   <property name="angleBottom" type="int" value="55"/>
   <property name="angleLeft" type="int" value="55"/>
   <property name="angleRight" type="int" value="55"/>
   <property name="angleTop" type="int" value="55"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="300">
  <properties>
   <property name="angleBottom" type="int" value="201"/>
   <property name="angleLeft" type="int" value="201"/>
   <property name="angleRight" type="int" value="201"/>
   <property name="angleTop" type="int" value="201"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="301">
  <properties>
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
   <property name="angleBottom" type="int" value="47"/>
   <property name="angleLeft" type="int" value="47"/>
   <property name="angleRight" type="int" value="47"/>
   <property name="angleTop" type="int" value="47"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="307">
  <properties>
   <property name="angleBottom" type="int" value="42"/>
   <property name="angleLeft" type="int" value="42"/>
   <property name="angleRight" type="int" value="42"/>
   <property name="angleTop" type="int" value="42"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="308">
  <properties>
   <property name="angleBottom" type="int" value="214"/>
   <property name="angleLeft" type="int" value="214"/>
   <property name="angleRight" type="int" value="214"/>
   <property name="angleTop" type="int" value="214"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="309">
  <properties>
   <property name="angleBottom" type="int" value="209"/>
   <property name="angleLeft" type="int" value="209"/>
   <property name="angleRight" type="int" value="209"/>
   <property name="angleTop" type="int" value="209"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="310">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="311">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="312">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="313">
  <properties>
   <property name="angleBottom" type="int" value="35"/>
   <property name="angleLeft" type="int" value="35"/>
   <property name="angleRight" type="int" value="35"/>
   <property name="angleTop" type="int" value="35"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="314">
  <properties>
   <property name="angleBottom" type="int" value="29"/>
   <property name="angleLeft" type="int" value="29"/>
   <property name="angleRight" type="int" value="29"/>
   <property name="angleTop" type="int" value="29"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="315">
  <properties>
   <property name="angleBottom" type="int" value="227"/>
   <property name="angleLeft" type="int" value="227"/>
   <property name="angleRight" type="int" value="227"/>
   <property name="angleTop" type="int" value="227"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="316">
  <properties>
   <property name="angleBottom" type="int" value="221"/>
   <property name="angleLeft" type="int" value="221"/>
   <property name="angleRight" type="int" value="221"/>
   <property name="angleTop" type="int" value="221"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="317">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="318">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="320">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="321">
  <properties>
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
   <property name="angleBottom" type="int" value="23"/>
   <property name="angleLeft" type="int" value="23"/>
   <property name="angleRight" type="int" value="23"/>
   <property name="angleTop" type="int" value="23"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="324">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="325">
  <properties>
   <property name="angleBottom" type="int" value="7"/>
   <property name="angleLeft" type="int" value="7"/>
   <property name="angleRight" type="int" value="7"/>
   <property name="angleTop" type="int" value="7"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="326">
  <properties>
   <property name="angleBottom" type="int" value="249"/>
   <property name="angleLeft" type="int" value="249"/>
   <property name="angleRight" type="int" value="249"/>
   <property name="angleTop" type="int" value="249"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="327">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="328">
  <properties>
   <property name="angleBottom" type="int" value="233"/>
   <property name="angleLeft" type="int" value="233"/>
   <property name="angleRight" type="int" value="233"/>
   <property name="angleTop" type="int" value="233"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="329">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="330">
  <properties>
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
 <tile id="334">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="335">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="336">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="337">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="338">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="339">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="363">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="364">
  <properties>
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
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="370">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="371">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="372">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="373">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="374">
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
   <property name="angleBottom" type="int" value="109"/>
   <property name="angleLeft" type="int" value="109"/>
   <property name="angleRight" type="int" value="109"/>
   <property name="angleTop" type="int" value="109"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="379">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="380">
  <properties>
   <property name="angleBottom" type="int" value="123"/>
   <property name="angleLeft" type="int" value="123"/>
   <property name="angleRight" type="int" value="123"/>
   <property name="angleTop" type="int" value="123"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="381">
  <properties>
   <property name="angleBottom" type="int" value="133"/>
   <property name="angleLeft" type="int" value="133"/>
   <property name="angleRight" type="int" value="133"/>
   <property name="angleTop" type="int" value="133"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="382">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="383">
  <properties>
   <property name="angleBottom" type="int" value="147"/>
   <property name="angleLeft" type="int" value="147"/>
   <property name="angleRight" type="int" value="147"/>
   <property name="angleTop" type="int" value="147"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="384">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="385">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="387">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="388">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="389">
  <properties>
   <property name="angleBottom" type="int" value="96"/>
   <property name="angleLeft" type="int" value="96"/>
   <property name="angleRight" type="int" value="96"/>
   <property name="angleTop" type="int" value="96"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="390">
  <properties>
   <property name="angleBottom" type="int" value="103"/>
   <property name="angleLeft" type="int" value="103"/>
   <property name="angleRight" type="int" value="103"/>
   <property name="angleTop" type="int" value="103"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="391">
  <properties>
   <property name="angleBottom" type="int" value="153"/>
   <property name="angleLeft" type="int" value="153"/>
   <property name="angleRight" type="int" value="153"/>
   <property name="angleTop" type="int" value="153"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="392">
  <properties>
   <property name="angleBottom" type="int" value="160"/>
   <property name="angleLeft" type="int" value="160"/>
   <property name="angleRight" type="int" value="160"/>
   <property name="angleTop" type="int" value="160"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="393">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="394">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="396">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="397">
  <properties>
   <property name="angleBottom" type="int" value="83"/>
   <property name="angleLeft" type="int" value="83"/>
   <property name="angleRight" type="int" value="83"/>
   <property name="angleTop" type="int" value="83"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="398">
  <properties>
   <property name="angleBottom" type="int" value="89"/>
   <property name="angleLeft" type="int" value="89"/>
   <property name="angleRight" type="int" value="89"/>
   <property name="angleTop" type="int" value="89"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="399">
  <properties>
   <property name="angleBottom" type="int" value="167"/>
   <property name="angleLeft" type="int" value="167"/>
   <property name="angleRight" type="int" value="167"/>
   <property name="angleTop" type="int" value="167"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="400">
  <properties>
   <property name="angleBottom" type="int" value="173"/>
   <property name="angleLeft" type="int" value="173"/>
   <property name="angleRight" type="int" value="173"/>
   <property name="angleTop" type="int" value="173"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="401">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="404">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="405">
  <properties>
   <property name="angleBottom" type="int" value="78"/>
   <property name="angleLeft" type="int" value="78"/>
   <property name="angleRight" type="int" value="78"/>
   <property name="angleTop" type="int" value="78"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="406">
  <properties>
   <property name="angleBottom" type="int" value="178"/>
   <property name="angleLeft" type="int" value="178"/>
   <property name="angleRight" type="int" value="178"/>
   <property name="angleTop" type="int" value="178"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="407">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="412">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="413">
  <properties>
   <property name="angleBottom" type="int" value="69"/>
   <property name="angleLeft" type="int" value="69"/>
   <property name="angleRight" type="int" value="69"/>
   <property name="angleTop" type="int" value="69"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="414">
  <properties>
   <property name="angleBottom" type="int" value="187"/>
   <property name="angleLeft" type="int" value="187"/>
   <property name="angleRight" type="int" value="187"/>
   <property name="angleTop" type="int" value="187"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="415">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="416">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="417">
  <properties>
   <property name="angleBottom" type="int" value="59"/>
   <property name="angleLeft" type="int" value="59"/>
   <property name="angleRight" type="int" value="59"/>
   <property name="angleTop" type="int" value="59"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="418">
  <properties>
   <property name="angleBottom" type="int" value="197"/>
   <property name="angleLeft" type="int" value="197"/>
   <property name="angleRight" type="int" value="197"/>
   <property name="angleTop" type="int" value="197"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="419">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="420">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="421">
  <properties>
   <property name="angleBottom" type="int" value="50"/>
   <property name="angleLeft" type="int" value="50"/>
   <property name="angleRight" type="int" value="50"/>
   <property name="angleTop" type="int" value="50"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="422">
  <properties>
   <property name="angleBottom" type="int" value="206"/>
   <property name="angleLeft" type="int" value="206"/>
   <property name="angleRight" type="int" value="206"/>
   <property name="angleTop" type="int" value="206"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="423">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="424">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="425">
  <properties>
   <property name="angleBottom" type="int" value="45"/>
   <property name="angleLeft" type="int" value="45"/>
   <property name="angleRight" type="int" value="45"/>
   <property name="angleTop" type="int" value="45"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="426">
  <properties>
   <property name="angleBottom" type="int" value="39"/>
   <property name="angleLeft" type="int" value="39"/>
   <property name="angleRight" type="int" value="39"/>
   <property name="angleTop" type="int" value="39"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="427">
  <properties>
   <property name="angleBottom" type="int" value="217"/>
   <property name="angleLeft" type="int" value="217"/>
   <property name="angleRight" type="int" value="217"/>
   <property name="angleTop" type="int" value="217"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="428">
  <properties>
   <property name="angleBottom" type="int" value="211"/>
   <property name="angleLeft" type="int" value="211"/>
   <property name="angleRight" type="int" value="211"/>
   <property name="angleTop" type="int" value="211"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="429">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="430">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="431">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="432">
  <properties>
   <property name="angleBottom" type="int" value="32"/>
   <property name="angleLeft" type="int" value="32"/>
   <property name="angleRight" type="int" value="32"/>
   <property name="angleTop" type="int" value="32"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="433">
  <properties>
   <property name="angleBottom" type="int" value="25"/>
   <property name="angleLeft" type="int" value="25"/>
   <property name="angleRight" type="int" value="25"/>
   <property name="angleTop" type="int" value="25"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="434">
  <properties>
   <property name="angleBottom" type="int" value="231"/>
   <property name="angleLeft" type="int" value="231"/>
   <property name="angleRight" type="int" value="231"/>
   <property name="angleTop" type="int" value="231"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="435">
  <properties>
   <property name="angleBottom" type="int" value="224"/>
   <property name="angleLeft" type="int" value="224"/>
   <property name="angleRight" type="int" value="224"/>
   <property name="angleTop" type="int" value="224"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="436">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="437">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="438">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="439">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="440">
  <properties>
   <property name="angleBottom" type="int" value="19"/>
   <property name="angleLeft" type="int" value="19"/>
   <property name="angleRight" type="int" value="19"/>
   <property name="angleTop" type="int" value="19"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="441">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="442">
  <properties>
   <property name="angleBottom" type="int" value="5"/>
   <property name="angleLeft" type="int" value="5"/>
   <property name="angleRight" type="int" value="5"/>
   <property name="angleTop" type="int" value="5"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="443">
  <properties>
   <property name="angleBottom" type="int" value="251"/>
   <property name="angleLeft" type="int" value="251"/>
   <property name="angleRight" type="int" value="251"/>
   <property name="angleTop" type="int" value="251"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="444">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="445">
  <properties>
   <property name="angleBottom" type="int" value="237"/>
   <property name="angleLeft" type="int" value="237"/>
   <property name="angleRight" type="int" value="237"/>
   <property name="angleTop" type="int" value="237"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="446">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="447">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
</tileset>
